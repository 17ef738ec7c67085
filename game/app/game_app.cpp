#include "game/app/game_app.h"

#include "engine/core/graphic_api_adapter.h"
#include "engine/graphics/render_context.h"
#include "platform/language.h"
#include "platform/main_window.h"

namespace {
GameApp* g_gameApp = nullptr;
}

GameApp::GameApp() {
    g_gameApp = this;
    language_ = platform::isJapanese() ? kLanguageJapanese : kLanguageEnglish;
}

GameApp::~GameApp() {
    if (g_gameApp == this) g_gameApp = nullptr;
}

GameApp* GameApp::instance() { return g_gameApp; }

void GameApp::setUp() {
    RAppBase::setUp();
    if (RRenderContext* context = RRenderContext::instance()) {
        context->setDisplayColour(RColour{0.0f, 0.0f, 0.0f, 1.0f});
        context->setKeepFrames(1);
    }
}

void GameApp::tearDown() { RAppBase::tearDown(); }

void GameApp::preFrame(float stepDelta, float frameFactor) {
    if (platform::takeAltEnterPressed()) toggleFullScreen();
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
