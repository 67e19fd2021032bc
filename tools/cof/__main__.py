from .recompose_main import main

raise SystemExit(main())
