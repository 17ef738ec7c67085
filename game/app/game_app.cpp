#include "game/app/game_app.h"

#include "engine/core/cloud/cloud_save.h"
#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/app/platform_info.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_config.h"
#include "engine/graphics/render_context.h"

namespace {
GameApp* g_gameApp = nullptr;
}

GameApp::GameApp() {
    g_gameApp = this;
    language_ = isLanguageJapanese() ? kLanguageJapanese : kLanguageEnglish;
}

GameApp::~GameApp() {
    if (inputHost() == this) setInputHost(nullptr);
    if (g_gameApp == this) g_gameApp = nullptr;
}

GameApp* GameApp::instance() {
    return g_gameApp;
}

void GameApp::setUp() {
    RAppBase::setUp();
    if (RInputManager* input = RInputManager::instance()) {
        input->setDirectMode(true);
        loadKeyConfig(u"joystick.ini");
    }
    setInputHost(this);
    savedata_steam::setCloudSaveSettings({});
    if (RRenderContext* context = RRenderContext::instance()) {
        context->setUpDefaults();
        context->setDisplayColour(RColour{0.0f, 0.0f, 0.0f, 1.0f});
        context->setKeepFrames(1);
        if (!context->shadersEnabled()) {
            context->setShadersEnabled(true);
            context->rebuildShaderLibrary();
        }
    }
}

void GameApp::tearDown() {
    if (inputHost() == this) setInputHost(nullptr);
    if (RRenderContext* context = RRenderContext::instance()) context->releaseAll();
    RAppBase::tearDown();
}

// The press is taken once: a drawn frame without a fixed step (no new poll) must not toggle
// back.
void GameApp::preFrame(float stepDelta, float frameFactor) {
    RInputManager* input = RInputManager::instance();
    if (input && input->directMode() && input->keyboardSnapshot().altEnterPressed) {
        input->keyboardSnapshot().altEnterPressed = false;
        toggleFullScreen();
    }
}

void GameApp::toggleFullScreen() {
    RGraphicApiAdapter* graphics = adapter();
    if (!graphics) return;
    if (graphics->isFullScreen()) {
        graphics->setScreenMode(graphics->logicalWidth(), graphics->logicalHeight(),
                                graphics->windowScaleY(), graphics->windowScaleY());
    } else {
        graphics->enterFullScreen();
    }
}

bool GameApp::isWindowActive() const {
    return adapter() && adapter()->isForeground();
}

// The pointer is read against display 1 when there are two or more displays.
bool GameApp::pointerDisplay(RPointerDisplay& out) const {
    const RRenderContext* context = RRenderContext::instance();
    if (!context || context->displayCount() == 0) return false;
    const int display = context->displayCount() >= 2 ? 1 : 0;
    const RViewportRect viewport = context->windowViewport(display);
    out.viewportX = viewport.x;
    out.viewportY = viewport.y;
    out.viewportWidth = viewport.width;
    out.viewportHeight = viewport.height;
    out.logicalWidth = context->logicalWidth(display);
    out.logicalHeight = context->logicalHeight(display);
    out.hasWindow = adapter() != nullptr;
    return true;
}
