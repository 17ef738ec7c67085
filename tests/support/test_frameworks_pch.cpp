// The one source of the target that precompiles the test frameworks' headers for every test
// program (tests/CMakeLists.txt): the header is made for a target with sources of its own.
