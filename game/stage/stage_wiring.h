// Everything stage play needs from a running application, made and installed in one place: the
// character resource cache over the type table's asset paths, the map loader under the world,
// the stage host, the stage mode's services and command host, and the common actions with the
// stage's starts over them. Construct after the application started; destroy before it stops.
// Main thread only.
//
//   LStageWiring stage(app);  // installed until destroyed
#pragma once

#include <memory>

class GameApp;
class LCharaResourceCache;
class LMapLoader;
class LStageAppHost;
class LStageAppHosts;
class LStageActionStarts_common;

class LStageWiring {
public:
    explicit LStageWiring(GameApp& app);
    ~LStageWiring();
    LStageWiring(const LStageWiring&) = delete;
    LStageWiring& operator=(const LStageWiring&) = delete;

private:
    std::unique_ptr<LCharaResourceCache> cache_;
    std::unique_ptr<LMapLoader> maps_;
    std::unique_ptr<LStageAppHost> host_;
    std::unique_ptr<LStageAppHosts> hosts_;
    std::unique_ptr<LStageActionStarts_common> starts_;
};
