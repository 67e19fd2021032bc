// Argon at 10 MPa and 120 K through the installed fluidprop library.
#include <fluidprop/fluidprop.h>

#include <cstdio>

int main() {
  const fluidprop::Fluid argon("argon");
  const fluidprop::State s = argon.state_pt(10.0, 120.0);
  std::printf("argon at %g MPa, %g K: D = %.3f mol/L, H = %.0f J/mol, w = %.0f m/s\n", s.P, s.T,
              s.D, s.H, s.SOUND);
  return 0;
}
