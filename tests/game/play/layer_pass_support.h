// The interface layers' passes of one drawn frame, for tests that include the objects' headers
// (the layers' header has a vector type of its own).
#pragma once

// The step pass, then the animate pass of every live layer.
void runLayerPasses();
