// Everything stage play needs from a running application, made and installed in one place: over
// the application's one character resource cache, the map loader under the world, the stage
// host, the stage mode's services and command host (online play through the program's netplay
// helpers), the quest records kept in the save data, the common actions and computer control
// with the stage's action services over them, and the objects' scene nodes under the world.
// Construct after the application started; destroy before it stops. Main thread only.
//
//   LStageWiring stage(app, initial.charaCache, netplay);  // installed until destroyed
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameApp;
class LAppNetplay;
class LCharaResourceCache;
class LMapLoader;
class LStageAppHost;
class LStageAppHosts;
class LStageRecordHost_save;
class LStageActionServices;
class LStageObjectPresentation;

// What stage play still lacks of the program's wiring, one line each (a character service, the
// effect hooks of the current world, the action services, the stage's hosts, the objects'
// presentation); empty once the program's start-up has installed everything.
std::vector<std::string> missingStageWiring();

class LStageWiring {
public:
    // The cache is the application's (initial_services.h) and the helpers the program's; both
    // must outlive this.
    LStageWiring(GameApp& app, LCharaResourceCache& cache, LAppNetplay& netplay);
    ~LStageWiring();
    LStageWiring(const LStageWiring&) = delete;
    LStageWiring& operator=(const LStageWiring&) = delete;

private:
    std::unique_ptr<LMapLoader> maps_;
    std::unique_ptr<LStageAppHost> host_;
    std::unique_ptr<LStageAppHosts> hosts_;
    std::unique_ptr<LStageRecordHost_save> records_;
    std::unique_ptr<LStageActionServices> services_;
    std::unique_ptr<LStageObjectPresentation> presentation_;
};
