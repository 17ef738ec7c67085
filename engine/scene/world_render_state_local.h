// The render-state changes of the world's draw, written into the render cache's state block.
#pragma once

// The 3D start state: program forgotten, alpha test on (reference 127), blend value 0, depth
// test and writes on with the less-or-equal function forced; everything dirty.
void resetWorldState();
// After the draw lists: alpha test off, blend value 0, depth test on, writes off, the function
// forced to never; everything dirty.
void overlayWorldState();
// Switches depth testing, marking the state changed only when it differs.
void setWorldDepthTest(bool on);
