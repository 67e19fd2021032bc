"""Recomposition of the coefficient files data/*.COF from the published inputs.

Modules: layout (file layout), fixedcol (reader/writer), literature (published inputs, ops,
rules), melting, idealgas, eos (the equation of state through the fluidprop module), fits (VP, DSAT, DIEL,
scaled equation), compose (the whole procedure), compare (recomposed vs committed).
"""
