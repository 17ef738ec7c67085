// The depth-test switch of the world's draw passes, written into the render cache's state block.
#pragma once

// Switches depth testing, marking the state changed only when it differs.
void setWorldDepthTest(bool on);
