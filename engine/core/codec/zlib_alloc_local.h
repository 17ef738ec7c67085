// zlib allocation callbacks over heap 0, for every z_stream the engine opens:
//   stream.zalloc = zlibHeapAlloc; stream.zfree = zlibHeapFree;
// Any thread may use them.
#pragma once

// items x size bytes from heap 0; null when heap 0 has none.
void* zlibHeapAlloc(void* opaque, unsigned items, unsigned size);
void zlibHeapFree(void* opaque, void* address);
