// The loading scene: asks the problem server for the number of problems (which only drives the
// loading bar) and for the problem set; hands over to the list scene when the set has arrived.
#pragma once

#include "engine/http.h"
#include "engine/scene.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class Intro : public engine::Scene {
public:
    static std::shared_ptr<Intro> createScene();
    ~Intro() override;
    bool init() override;
    std::string sceneName() const override { return "Intro"; }

    void httpRequest_getqsu();
    void httpRequest();
    void httpRequest_getqsu_callback(engine::HttpClient* client, const engine::HttpResponse& response);
    void httpRequest_callback(engine::HttpClient* client, const engine::HttpResponse& response);
    void modify_loadingbar(float dt);

    engine::Sprite* bar_base = nullptr;
    engine::Sprite* bar_fill = nullptr;
    std::string count_text;
    float bar_total = 70.0f;
};
