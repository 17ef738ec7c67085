// What the application knows of online play's invitation manager
// (game/online/lobby/invitation_man.h): the listener it tells about a received invitation.
#pragma once

#include "game/online/lobby/invitation_man.h"
