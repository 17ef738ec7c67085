# Every outside library, found once. The Debian packages are installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
# The window's size as the X server has it, when only a part of a frame is shown (platform/).
find_package(X11 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET ogg vorbis)
# The encoder makes Ogg fixtures in tools/content; vorbisfile is the decoder's baseline.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# libavcodec for its WMA decoder (xWMA narration) and, in tools/content, its WMA encoder.
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET libavcodec libavutil)
pkg_check_modules(VPX REQUIRED IMPORTED_TARGET vpx)
# ENet carries the peer-to-peer packets of online play (platform/net).
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
# hiredis reaches the redis-server that front-ends of one lobby directory share (platform/).
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
# Debian's libsquish.pc names an empty prefix: find the library and header directly.
find_library(SQUISH_LIBRARY squish REQUIRED)
find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
add_library(Squish::squish UNKNOWN IMPORTED)
set_target_properties(Squish::squish PROPERTIES
  IMPORTED_LOCATION "${SQUISH_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${SQUISH_INCLUDE_DIR}")
# libwebm ships no pkg-config file: its parser headers live in <webm/...>.
find_library(WEBM_LIBRARY webm REQUIRED)
find_path(WEBM_INCLUDE_DIR webm/webm_parser.h REQUIRED)
add_library(WebM::webm UNKNOWN IMPORTED)
set_target_properties(WebM::webm PROPERTIES
  IMPORTED_LOCATION "${WEBM_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${WEBM_INCLUDE_DIR}")
if(AMBRELLE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(AMBRELLE_BENCH)
  find_package(benchmark REQUIRED)
  # The bare decoder the JPEG reader is measured against.
  pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
  # The matrix library the scene graph's matrices are measured against.
  find_package(glm REQUIRED CONFIG)
  # The next allocator the heaps are measured against (bench_memory loads it privately).
  find_package(mimalloc REQUIRED)
  # The OBJ reader's baseline.
  pkg_check_modules(TINYOBJ REQUIRED IMPORTED_TARGET tinyobjloader)
endif()
