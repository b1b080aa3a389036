#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {

namespace {

// The inverse transpose, whose upper-left 3×3 carries normals under non-uniform scale.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    return model.inverse().transpose();
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, GraphicsDevice& device)
    : runtime_(runtime), device_(device) {
    runtime_.renderHook = [this] { RenderFrame(); };
    runtime_.presentHook = [this] { device_.Present(); };
    runtime_.Service<ScreenState>()->Resize(device_.width(), device_.height());
}

RenderSystem::~RenderSystem() {
    runtime_.renderHook = nullptr;
    runtime_.presentHook = nullptr;
}

ShaderProgram* RenderSystem::Program(const std::string& name) {
    auto it = programs_.find(name);
    if (it != programs_.end()) return it->second.get();
    BuiltinShaders::Source source;
    std::unique_ptr<ShaderProgram> program;
    if (!BuiltinShaders::Find(name, &source)) {
        Debug::LogError("Shader \"" + name + "\" not found; drawing with \"Lit\"");
    } else {
        std::string error;
        program = ShaderProgram::Build(source.vertex, source.fragment, &error);
        if (!program) Debug::LogError("Shader \"" + name + "\" failed to build: " + error);
    }
    if (!program && name != "Lit") {
        ShaderProgram* fallback = Program("Lit");
        programs_[name] = nullptr;
        return fallback;
    }
    return (programs_[name] = std::move(program)).get();
}

void RenderSystem::RenderFrame() {
    ScreenState& screen = *runtime_.Service<ScreenState>();
    if (screen.width != device_.width() || screen.height != device_.height())
        screen.Resize(device_.width(), device_.height());
    device_.BeginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : Camera::allCameras())
        RenderCamera(*camera);
    device_.EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
    glViewport(0, 0, device_.width(), device_.height());
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The brightest directional light leads; with none, a soft light from above the viewer.
    Vector3 lightDirection = Vector3(0.3f, 0.8f, -0.5f).normalized();
    Color lightColor(0.9f, 0.9f, 0.9f, 1);
    float best = -1;
    std::vector<MeshRenderer*> renderers;
    for (Behaviour* b : runtime_.BehavioursInOrder()) {
        if (!b->isActiveAndEnabled()) continue;
        if (auto* light = dynamic_cast<Light*>(b);
            light && light->type == LightType::Directional && light->intensity > best) {
            best = light->intensity;
            lightDirection = -light->transform()->forward();
            lightColor = light->color * light->intensity;
        }
        if (auto* r = dynamic_cast<MeshRenderer*>(b)) renderers.push_back(r);
    }

    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 eye = camera.transform()->position();
    for (MeshRenderer* r : renderers) {
        if (!r->mesh || ((camera.cullingMask >> r->gameObject()->layer()) & 1) == 0) continue;
        Material* material = r->sharedMaterial.get();
        ShaderProgram* program = Program(material ? material->shader : "Lit");
        if (!program) continue;
        program->Use();
        const Matrix4x4 model = r->transform()->localToWorldMatrix();
        const auto normal = NormalMatrix(model);
        program->SetMat4("uModel", model.m);
        program->SetMat4("uViewProjection", viewProjection.m);
        program->SetMat4("uNormalMatrix", normal.m);
        program->SetVec3("uCameraPosition", &eye.x);
        program->SetVec3("uLightDirection", &lightDirection.x);
        program->SetVec3("uLightColor", &lightColor.r);
        const float sky[3] = {0.62f, 0.66f, 0.78f}, ground[3] = {0.42f, 0.38f, 0.40f};
        program->SetVec3("uSkyColor", sky);
        program->SetVec3("uGroundColor", ground);
        const Color base = material ? material->color() : Color::white();
        program->SetVec4("_Color", &base.r);
        const Color rim = material && material->HasProperty("_RimColor")
                              ? material->GetColor("_RimColor")
                              : Color(1, 1, 1, 0.2f);
        program->SetVec4("_RimColor", &rim.r);
        r->mesh->Draw();
    }
}

}  // namespace Engine
