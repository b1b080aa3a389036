/*
 * Hooks into the runtime and, when the render hook fires, draws the cameras and then the overlays
 * to the device. Each camera collects its matrices and lights into a Frame, then draws opaque
 * renderers, transparent ones from far to near, and particles last. SetUniforms carries that Frame
 * and a model matrix into the program about to draw. The stages share GL's blend and depth-write
 * state, so one that changes it puts it back for the next.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {

namespace {

// Bone palettes go to GL as one run of floats.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));

// The runtime holds this small service instead of the system, which it does not own. The
// destructor nulls the pointer, so Of() returns null once the system has gone.
struct RenderSystemLink {
    RenderSystem* system = nullptr;
};

// The starting values stand where GatherLights finds nothing to replace them: a light from above
// and black point lights. The two point slots match the pairs in FrameUniformIds and the loop in
// SetUniforms; change them together.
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

// The frame's uniforms by property id, so that drawing hashes no names.
struct FrameUniformIds {
    int model = Shader::PropertyToID("uModel");
    int viewProjection = Shader::PropertyToID("uViewProjection");
    int normal = Shader::PropertyToID("uNormalMatrix");
    int camera = Shader::PropertyToID("uCameraPosition");
    int lightDirection = Shader::PropertyToID("uLightDirection");
    int lightColor = Shader::PropertyToID("uLightColor");
    int pointPosition[2] = {Shader::PropertyToID("uPointLightPosition[0]"),
                            Shader::PropertyToID("uPointLightPosition[1]")};
    int pointColor[2] = {Shader::PropertyToID("uPointLightColor[0]"),
                         Shader::PropertyToID("uPointLightColor[1]")};
    int sky = Shader::PropertyToID("uSkyColor");
    int ground = Shader::PropertyToID("uGroundColor");
    int hasTexture = Shader::PropertyToID("uHasTexture");
    // The first element's location serves for the whole array, so a palette goes up in one call.
    int bones = Shader::PropertyToID("uBones[0]");
};

// Built on first use rather than at program start, so the ids do not depend on the order in which
// static objects are set up.
const FrameUniformIds& Ids() {
    static const FrameUniformIds ids;
    return ids;
}

// The frame's matrices and lights, then the property values (see ApplyShaderValues).
void SetUniforms(ShaderProgram& program, const Shader& shader, const Material* material,
                 const Frame& frame, const Matrix4x4& model) {
    const FrameUniformIds& ids = Ids();
    program.Use();
    // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched by 2
    // along x scales the normal's x by 0.5.
    const Matrix4x4 normal = model.inverse().transpose();
    program.SetMat4(program.UniformLocation(ids.model), model.m);
    program.SetMat4(program.UniformLocation(ids.viewProjection), frame.viewProjection.m);
    program.SetMat4(program.UniformLocation(ids.normal), normal.m);
    // Only the address of the first component is passed, so x, y, z and r, g, b must lie next to
    // each other in memory. A colour's alpha is left out.
    program.SetVec3(program.UniformLocation(ids.camera), &frame.eye.x);
    program.SetVec3(program.UniformLocation(ids.lightDirection), &frame.lights.direction.x);
    program.SetVec3(program.UniformLocation(ids.lightColor), &frame.lights.color.r);
    for (int i = 0; i < 2; ++i) {
        program.SetVec4(program.UniformLocation(ids.pointPosition[i]),
                        &frame.lights.pointPosition[i].x);
        program.SetVec3(program.UniformLocation(ids.pointColor[i]), &frame.lights.pointColor[i].r);
    }
    const float sky[3] = {0.62f, 0.66f, 0.78f}, ground[3] = {0.42f, 0.38f, 0.40f};
    program.SetVec3(program.UniformLocation(ids.sky), sky);
    program.SetVec3(program.UniformLocation(ids.ground), ground);
    // Has to run before uHasTexture is set, since the flag comes from the unit it returns.
    const int unit = ApplyShaderValues(program, shader, material);
    const int hasTexture = program.UniformLocation(ids.hasTexture);
    if (hasTexture >= 0) program.SetInt(hasTexture, unit > 0 ? 1 : 0);
}

// The strongest directional light wins, the first on a tie: of 0.8, 1.2 and 1.2, the second.
// Starting best at -1 lets even a light of intensity 0 replace the default. Point lights fill the
// two slots in list order, not by distance, and later ones are ignored.
Lighting GatherLights(const std::vector<Light*>& enabled) {
    Lighting lights;
    float best = -1;
    int points = 0;
    for (Light* light : enabled) {
        if (!light->isActiveAndEnabled()) continue;
        if (light->type == LightType::Directional && light->intensity > best) {
            best = light->intensity;
            lights.direction = -light->transform()->forward();
            lights.color = light->color * light->intensity;
        } else if (light->type == LightType::Point && points < 2) {
            // The light's range travels in w, beside its position.
            lights.pointPosition[points] = Vector4(light->transform()->position(), light->range);
            lights.pointColor[points] = light->color * light->intensity;
            ++points;
        }
    }
    return lights;
}

}  // namespace

// The hooks capture this, so the system must stay at its address, and the runtime and device must
// outlive it. ScreenState has to be among the runtime's services already; it gets its size here so
// that code running before the first frame can read it.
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

// No material means "Lit". A name that was not found is remembered, so later draws go straight to
// "Error" without searching again. The result is null when "Error" is not found either, which
// callers check.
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
    RenderTexture::FreeUnusedTemporaries(RenderTexture::kPoolFrames);
    device_.BeginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras that draw into a texture go first, so that what the screen cameras show of it is
    // this frame's picture.
    for (Camera* camera : cameras)
        if (camera->targetTexture) camera->Render();
    for (Camera* camera : cameras) {
        if (camera->targetTexture) continue;
        glViewport(0, 0, device_.width(), device_.height());
        RenderCamera(*camera);
    }
    device_.FinishScene();
    for (const auto& pass : overlays_) {
        // Set again for each pass, as the one before may have changed the viewport.
        glViewport(0, 0, device_.width(), device_.height());
        pass->Draw(device_.width(), device_.height());
    }
    device_.EndFrame();
}

// The system owns the pass. The returned pointer survives later additions, because growing the
// vector moves the unique_ptr and not the pass. Passes draw in the order added, later ones on top.
OverlayPass* RenderSystem::AddOverlay(std::unique_ptr<OverlayPass> pass) {
    overlays_.push_back(std::move(pass));
    return overlays_.back().get();
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        // Keeps the colours already there but forgets their depth, so this camera's picture lies
        // over them. Flags other than these two clear nothing.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const float t = Time::time();
    // At 20 seconds this is (1, 20, 40, 60).
    Shader::SetGlobalVector("_Time", Vector4(t / 20, t, 2 * t, 3 * t));

    // The culling mask is not applied to lights: it limits what the camera draws, not what lights
    // it.
    Frame frame{camera.projectionMatrix() * camera.worldToCameraMatrix(),
                camera.transform()->position(), GatherLights(runtime_.Enabled<Light>())};

    const std::vector<ParticleSystem*> particles =
        runtime_.Enabled<ParticleSystem>(camera.cullingMask);
    // Draws one renderer, pass by pass. PrepareDraw must come first, since the palette and the CPU
    // pose belong to the frame it prepared.
    const auto drawRenderer = [&](Renderer& r) {
        Matrix4x4 model;
        Mesh* mesh = r.PrepareDraw(&model);
        if (!mesh) return;
        const Material* material = r.drawnMaterial();
        Shader* shader = ShaderFor(material);
        if (!shader) return;
        static const std::vector<std::string> kNoKeywords;
        const std::vector<std::string>& keywords =
            material ? material->shaderKeywords() : kNoKeywords;
        // A skinned mesh draws with the skinning variant and this frame's bones; a program
        // that cannot skin draws the pose made on the CPU instead.
        const std::vector<Matrix4x4>* bones = r.skinPalette();
        for (int pass = 0; pass < shader->passCount(); ++pass) {
            if (!shader->DrawsPass(pass, keywords)) continue;
            const bool skinned = bones != nullptr;
            ShaderProgram* program = material ? material->Variant(*shader, pass, skinned)
                                              : shader->Variant(keywords, pass, skinned);
            if (!program) continue;
            SetUniforms(*program, *shader, material, frame, model);
            // Chosen anew for each pass, as one pass's program may have uBones and another's not.
            // PosedOnCpu may return null, and then the pass draws nothing.
            Mesh* drawn = mesh;
            if (skinned) {
                const int location = program->UniformLocation(Ids().bones);
                if (location < 0)
                    drawn = r.PosedOnCpu();
                else if (!bones->empty())
                    program->SetMat4Array(location, bones->front().m, int(bones->size()));
            }
            if (drawn) drawn->Draw();
        }
    };
    // Opaque renderers draw as they come; transparent ones wait and go farthest first.
    std::vector<std::pair<float, Renderer*>> transparent;
    const Vector3 eye = frame.eye;
    for (Renderer* r : runtime_.Enabled<Renderer>(camera.cullingMask)) {
        if (!r->isActiveAndEnabled()) continue;
        const Shader* shader = ShaderFor(r->drawnMaterial());
        if (shader && shader->source().transparent)
            transparent.emplace_back((r->transform()->position() - eye).sqrMagnitude(), r);
        else
            drawRenderer(*r);
    }
    if (!transparent.empty()) {
        // Squared distances sort as the distances do, 25 before 9 as 5 before 3, without a root. A
        // stable sort keeps renderers at equal distance in list order, so they do not swap places
        // between frames.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Transparent surfaces are still hidden by opaque ones in front, but write no depth, so
        // they cannot cut holes in each other.
        glDepthMask(GL_FALSE);
        for (const auto& [distance, r] : transparent)
            drawRenderer(*r);
        glDepthMask(GL_TRUE);
    }

    Shader* sparkle = particles.empty() ? nullptr : Shader::Find("Particle");
    ShaderProgram* program = sparkle ? sparkle->Variant({}, 0) : nullptr;
    if (program) {
        glDepthMask(GL_FALSE);
        // Plain addition gives the same sum in any order, so particles need no sorting.
        glBlendFunc(GL_ONE, GL_ONE);
        const Quaternion facing = camera.transform()->rotation();
        for (ParticleSystem* p : particles) {
            if (!p->isActiveAndEnabled() || p->particleCount() == 0) continue;
            if (!sparkles_) sparkles_ = std::make_unique<Mesh>();
            // One mesh is refilled for each system, so it must be drawn before the next
            // BuildQuads. The camera's own right and up lay the quads parallel to the picture.
            p->BuildQuads(facing * Vector3::right(), facing * Vector3::up(), sparkles_.get());
            // The positions are in world space already, hence the identity matrix.
            SetUniforms(*program, *sparkle, nullptr, frame, Matrix4x4::identity());
            sparkles_->Draw();
        }
        // The next camera may clear before it sets the mask itself, and glClear leaves the depth
        // buffer alone while depth writes are off.
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace Engine
