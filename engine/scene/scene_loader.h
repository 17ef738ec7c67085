// Scene loading by extension: ".rxscene" exchange scene documents, and ".rscn" map files (memory
// file system images whose "/index.rxscene" is the scene; the scene's models and textures are
// read from the same image). The extension test ignores case.
//
//   bool incomplete = false;
//   RRef<RSceneNode> map = loadScene(u"/map/stage1.rscn", settings, &incomplete);
//   if (map) { world->addChild(map); map->restart(); }
//
// Returns the scene's root, owned by the caller; null when the file is missing, is no scene
// document of a known version or its root cannot be built. Main thread only (creates OpenGL
// objects and scene nodes; file reads wait for the file thread).
#pragma once

#include <string_view>

#include "engine/scene/model_loader.h"

class RSceneNode;

// settings reach every model and texture load of the scene (their flag word and texture server
// are the scene build's own). incomplete, when given, receives whether some node below the
// root could not be built.
RRef<RSceneNode> loadScene(std::u16string_view path, const RModelLoadSettings& settings,
                           bool* incomplete = nullptr);
// The same through a file loader: its source of path (resolved path, mode, image and body
// request) replaces those of settings.
RRef<RSceneNode> loadScene(RFileLoader& loader, std::u16string_view path,
                           RModelLoadSettings settings, bool* incomplete = nullptr);
