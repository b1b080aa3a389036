#include "platform/render/RenderSystem.h"

#include "platform/render/Graphics.h"

#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {

namespace {

struct RenderSystemLink {
    RenderSystem* system = nullptr;
};

struct Lighting {
    Vector3 direction = Vector3(0.3f, 0.8f, -0.5f).normalized();  // towards the light
    Color color{0.9f, 0.9f, 0.9f, 1};
    Vector4 pointPosition[2];
    Color pointColor[2] = {Color::black(), Color::black()};
};

struct Frame {
    Matrix4x4 viewProjection;
    Vector3 eye;
    Lighting lights;
};

// The frame's matrices and lights, then the property values (see ApplyShaderValues).
void SetUniforms(ShaderProgram& program, const Shader& shader, const Material* material,
                 const Frame& frame, const Matrix4x4& model) {
    program.Use();
    const Matrix4x4 normal = model.inverse().transpose();
    program.SetMat4("uModel", model.m);
    program.SetMat4("uViewProjection", frame.viewProjection.m);
    program.SetMat4("uNormalMatrix", normal.m);
    program.SetVec3("uCameraPosition", &frame.eye.x);
    program.SetVec3("uLightDirection", &frame.lights.direction.x);
    program.SetVec3("uLightColor", &frame.lights.color.r);
    for (int i = 0; i < 2; ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        program.SetVec4("uPointLightPosition" + index, &frame.lights.pointPosition[i].x);
        program.SetVec3("uPointLightColor" + index, &frame.lights.pointColor[i].r);
    }
    const float sky[3] = {0.62f, 0.66f, 0.78f}, ground[3] = {0.42f, 0.38f, 0.40f};
    program.SetVec3("uSkyColor", sky);
    program.SetVec3("uGroundColor", ground);
    const int unit = ApplyShaderValues(program, shader, material);
    if (program.HasUniform("uHasTexture")) program.SetInt("uHasTexture", unit > 0 ? 1 : 0);
}

Lighting GatherLights(const std::vector<Behaviour*>& behaviours) {
    Lighting lights;
    float best = -1;
    int points = 0;
    for (Behaviour* b : behaviours) {
        auto* light = dynamic_cast<Light*>(b);
        if (!light || !light->isActiveAndEnabled()) continue;
        if (light->type == LightType::Directional && light->intensity > best) {
            best = light->intensity;
            lights.direction = -light->transform()->forward();
            lights.color = light->color * light->intensity;
        } else if (light->type == LightType::Point && points < 2) {
            lights.pointPosition[points] = Vector4(light->transform()->position(), light->range);
            lights.pointColor[points] = light->color * light->intensity;
            ++points;
        }
    }
    return lights;
}

bool Visible(const Camera& camera, const Behaviour& b) {
    return ((camera.cullingMask >> b.gameObject()->layer()) & 1) != 0;
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, GraphicsDevice& device)
    : runtime_(runtime), device_(device) {
    runtime_.renderHook = [this] { RenderFrame(); };
    runtime_.presentHook = [this] { device_.Present(); };
    runtime_.Service<ScreenState>()->Resize(device_.width(), device_.height());
    runtime_.SetService(std::make_shared<RenderSystemLink>(RenderSystemLink{this}));
    Graphics::UseDevice(runtime_, &device_);
}

RenderSystem::~RenderSystem() {
    runtime_.renderHook = nullptr;
    runtime_.presentHook = nullptr;
    if (auto* link = runtime_.Service<RenderSystemLink>()) link->system = nullptr;
    Graphics::UseDevice(runtime_, nullptr);
}

RenderSystem* RenderSystem::Of(Runtime& runtime) {
    auto* link = runtime.Service<RenderSystemLink>();
    return link ? link->system : nullptr;
}

Shader* RenderSystem::ShaderFor(const Material* material) {
    const std::string name = material ? material->shader : "Lit";
    if (!missingShaders_.count(name))
        if (Shader* shader = Shader::Find(name)) return shader;
    missingShaders_.insert(name);
    return Shader::Find("Error");
}

void RenderSystem::RenderFrame() {
    ScreenState& screen = *runtime_.Service<ScreenState>();
    if (screen.width != device_.width() || screen.height != device_.height())
        screen.Resize(device_.width(), device_.height());
    device_.BeginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* camera : cameras)
        if (camera->targetTexture) camera->Render();
    for (Camera* camera : cameras) {
        if (camera->targetTexture) continue;
        glViewport(0, 0, device_.width(), device_.height());
        RenderCamera(*camera);
    }
    device_.EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const float t = Time::time();
    Shader::SetGlobalVector("_Time", Vector4(t / 20, t, 2 * t, 3 * t));

    const std::vector<Behaviour*> behaviours = runtime_.BehavioursInOrder();
    Frame frame{camera.projectionMatrix() * camera.worldToCameraMatrix(),
                camera.transform()->position(), GatherLights(behaviours)};

    std::vector<ParticleSystem*> particles;
    for (Behaviour* b : behaviours) {
        if (!b->isActiveAndEnabled() || !Visible(camera, *b)) continue;
        if (auto* p = dynamic_cast<ParticleSystem*>(b)) particles.push_back(p);
        auto* r = dynamic_cast<Renderer*>(b);
        if (!r) continue;
        Matrix4x4 model;
        Mesh* mesh = r->PrepareDraw(&model);
        if (!mesh) continue;
        const Material* material = r->drawnMaterial();
        Shader* shader = ShaderFor(material);
        if (!shader) continue;
        const std::vector<std::string> keywords =
            material ? material->shaderKeywords() : std::vector<std::string>{};
        for (int pass = 0; pass < shader->passCount(); ++pass) {
            if (!shader->DrawsPass(pass, keywords)) continue;
            if (ShaderProgram* program = shader->Variant(keywords, pass)) {
                SetUniforms(*program, *shader, material, frame, model);
                mesh->Draw();
            }
        }
    }

    Shader* sparkle = particles.empty() ? nullptr : Shader::Find("Particle");
    ShaderProgram* program = sparkle ? sparkle->Variant({}, 0) : nullptr;
    if (program) {
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_ONE, GL_ONE);
        const Quaternion facing = camera.transform()->rotation();
        for (ParticleSystem* p : particles) {
            if (p->particleCount() == 0) continue;
            if (!sparkles_) sparkles_ = std::make_unique<Mesh>();
            p->BuildQuads(facing * Vector3::right(), facing * Vector3::up(), sparkles_.get());
            SetUniforms(*program, *sparkle, nullptr, frame, Matrix4x4::identity());
            sparkles_->Draw();
        }
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace Engine
