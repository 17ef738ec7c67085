// The one way a service accessor answers when the program never installed the service: a
// programmer's error, so it writes one line naming the service to the error stream and stops the
// program. Nothing answers in a service's place.
//
//   LStageHost& stageHost() {
//       if (!gHost) failUninstalled("LStageHost");
//       return *gHost;
//   }
#pragma once

// service: a static text naming the interface.
[[noreturn]] void failUninstalled(const char* service);
