// The sounds of a character landing and of a knocked-down body bouncing, by type: heavy types
// also shake the camera. Main thread only.
#pragma once

class LCharacter;

void playLandingSound(const LCharacter& character);
void playBounceSound(const LCharacter& character);
