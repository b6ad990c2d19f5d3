# An earlier installation's account as the phone's host reports it: credits, score and the built-in pack's levels.
credits = 120
uid = u-7
name = Rita
score = 3400
fbUid =
levels = [50,12,]
