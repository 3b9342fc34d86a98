/*
 * Builds the objects of the demo scene in code, along with a separate field of cubes that has its
 * own camera and light. RegisterDemoScene hands SceneManager a loader, and the scene's objects
 * come into being when that loader runs BuildDemoScene. Small helpers create an object, attach and
 * set its components and mostly return it, so the builders read as a list of placements. What
 * moves afterwards is driven by the behaviours at the top: they work on their own object each
 * frame or once at start, and take their settings from public fields filled in right after
 * AddComponent.
 */
#include "app/demo_scene.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/debug_draw.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

// Turns its object about y (and a little about x) at a steady rate.
class Spinner : public Behaviour {
  public:
    float degreesPerSecond = 40;
    void OnFrame() override {
        // The step is scaled by the frame's time, so the speed does not depend on the frame rate.
        // At 40 degrees per second about y, the x part is 12 degrees per second.
        transform()->SetLocalRotation(transform()->localRotation() *
                                      Quat::Euler(degreesPerSecond * 0.3f * Time::deltaTime(),
                                                  degreesPerSecond * Time::deltaTime(), 0));
    }
};

// Axis lines at its object, redrawn every frame, and a slow sweep that lingers a second.
class AxisGizmo : public Behaviour {
  public:
    void OnFrame() override {
        Vec3 o = transform()->position();
        Debug::DrawLine(o, o + Vec3::right, Color::red);
        Debug::DrawLine(o, o + Vec3::up, Color::green);
        Debug::DrawLine(o, o + Vec3::forward, Color::blue);
        // The sweep's angle in radians, growing by 2 per second, so a full turn takes a little
        // over three seconds.
        float a = Time::time() * 2;
        // One ray every sixth frame, each kept for a second. At 60 frames per second that is a ray
        // every 0.1 s, 0.2 radians from the last, with about ten showing at once as a fan.
        if (Time::frameCount() % 6 == 0)
            Debug::DrawRay(o, Vec3(std::cos(a), 0.3f, std::sin(a)) * 1.5f, Color(1, 1, 1, 0.6f), 1.0f);
    }
};

// Focuses the input field on its object once the scene runs (widgets act only when live).
class FocusOnStart : public Behaviour {
  public:
    void OnStart() override {
        // On an object without an InputField this does nothing.
        if (auto* field = GetComponent<InputField>()) {
            UiSystem::SetSelected(field);
            field->ActivateInputField();
        }
    }
};

// Opens the drop-down list on its object once the scene runs.
class OpenOnStart : public Behaviour {
  public:
    void OnStart() override {
        if (auto* drop = GetComponent<Dropdown>()) drop->Show();
    }
};

// The GUI pass: a texture turning about its centre and a label.
class GuiPassDemo : public Behaviour {
  public:
    // Must be set by whoever adds the component, before the first GUI pass: OnGui hands it on
    // unchecked.
    std::shared_ptr<Texture2D> texture;
    void OnGui() override {
        float w = float(Screen::width), h = float(Screen::height);
        // Everything here is sized from the screen's width, and the centre is set back from the
        // right and bottom edges. On a 540 x 960 screen the size is 86.4 and the centre is at
        // (462.24, 864.96).
        float size = w * 0.16f;
        Vec2 centre(w - size * 0.9f, h - size * 1.1f);
        // GUI::matrix is shared by whatever the GUI pass draws. It is put back after the texture,
        // or the label below would turn as well.
        Mat4 saved = GUI::matrix;
        // 45 degrees per second gives a full turn every eight seconds.
        GUI::RotateAroundPivot(Time::time() * 45, centre);
        GUI::DrawTexture(Rect(centre.x - size / 2, centre.y - size / 2, size, size), texture);
        GUI::matrix = saved;
        GUIStyle style;
        // Cut down to a whole number: a width of 540 gives 18.9, so 18.
        style.fontSize = int(w * 0.035f);
        style.textColor = Color(1, 0.9f, 0.4f);
        style.alignment = TextAnchor::MiddleCenter;
        GUI::Label(Rect(centre.x - size, centre.y + size * 0.6f, size * 2, size * 0.4f), "GUI pass", style);
    }
};

// An n x n texture with one pixel per square. Pixels whose x + y is odd take a, the others b, so
// pixel (0, 0) is b.
std::shared_ptr<Texture2D> Checker(int n, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            t->SetPixel(x, y, ((x + y) % 2) ? a : b);
    // Point filtering keeps the few large squares hard-edged. Blended neighbours would also blur
    // the alpha that the Cutout sample is cut by.
    t->filterMode = FilterMode::Point;
    t->Apply();
    return t;
}

// A ring with a soft edge, for the world sprite and the GUI texture.
std::shared_ptr<Texture2D> Badge(int n, Color inner, Color outer) {
    // Starts fully clear, because the loop skips the pixels outside the circle and leaves them as
    // they are.
    auto t = std::make_shared<Texture2D>(n, n, Color::clear);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps the pixel's centre to -1..1. The half pixel keeps the picture symmetric: with n
            // = 64 the first column is at -0.984 and the last at +0.984.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > 1) continue;
            Color c = Color::Lerp(inner, outer, r);
            // Opaque out to r = 0.875, then falling to clear at r = 1; r = 0.95 gives 0.4. With n
            // = 64 the soft edge is 4 pixels wide.
            c.a = std::clamp((1 - r) * 8, 0.0f, 1.0f);
            // A white cross over the disc, 8 pixels wide when n = 64. It replaces the alpha worked
            // out above too, so its ends stay opaque up to the circle's edge.
            if (std::abs(dx) < 0.12f || std::abs(dy) < 0.12f) c = Color::white;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

// Mesh and material are held through shared pointers, so a caller that passes its own copy can
// give the same pair to many objects, as the cube field does.
SceneObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, Vec3 position, Vec3 scale = Vec3::one) {
    SceneObject* go = SceneObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// Makes a new material on every call, so a texture set on one sample does not show up on another.
// To share one material, call this once and pass the result around.
std::shared_ptr<Material> Standard(Color color, RenderMode mode = RenderMode::Opaque) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(color);
    m->SetRenderMode(mode);
    return m;
}

TextMesh* Text3D(const std::string& text, Vec3 position, float characterSize, Color color) {
    SceneObject* go = SceneObject::Create("Text " + text);
    go->transform()->SetPosition(position);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    // The same for every label: callers choose the size through characterSize alone.
    t->fontSize = 48;
    t->characterSize = characterSize;
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlign::Center;
    t->color = color;
    return t;
}

void MakeCamera(Vec3 position, Vec3 lookAt) {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(position);
    // After the position is set, since the direction to lookAt is taken from where the camera
    // stands.
    cam->transform()->LookAt(lookAt);
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0.13f, 0.16f, 0.22f);
    camera->fieldOfView = 55;
}

void MakeLight() {
    SceneObject* sun = SceneObject::Create("Light");
    sun->transform()->SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1;
}

// --- the canvas

RectTransform* Place(SceneObject* go, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    // The object must already have a RectTransform, as those from CreateUiObject do; there is no
    // check. With both anchors on one point, the size delta is the size itself and the position
    // runs from that point to the pivot. The title, 60 high at -40 from the top edge, covers 10 to
    // 70 below it.
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Fills the parent: with the anchors in opposite corners, the size delta is the difference from
// the parent's size, here none. A caller can set it again afterwards to leave a margin.
void Stretch(SceneObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

Image* ImageOn(SceneObject* go, Color color) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* TextOn(SceneObject* go, const std::string& text, int size, Color color, TextAnchor alignment) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    return t;
}

// A dark frame with a horizontally filled image and a centred label over it.
void FilledBar(SceneObject* frame, Color fillColor, float fillAmount, const std::string& label, int labelSize) {
    ImageOn(frame, Color(0.1f, 0.1f, 0.1f, 0.8f));
    SceneObject* fill = CreateUiObject("Fill", frame->transform());
    Stretch(fill);
    Image* fillImage = ImageOn(fill, fillColor);
    // The fill's rectangle stays as large as the frame; only the drawn part is cut. At 0.65 a bar
    // 360 wide shows 234 of it.
    fillImage->type = Image::Type::Filled;
    fillImage->fillAmount = fillAmount;
    SceneObject* caption = CreateUiObject("Label", frame->transform());
    Stretch(caption);
    TextOn(caption, label, labelSize, Color::white, TextAnchor::MiddleCenter);
}

void BuildCanvas() {
    SceneObject* root = CreateUiObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->scaleWithScreenSize = true;
    // The same size as the demo's default window in main.cpp, so the numbers below can be read as
    // that window's points.
    canvas->referenceResolution = {540, 960};
    canvas->matchWidthOrHeight = 0.5f;

    SceneObject* title = CreateUiObject("Title", root->transform());
    Place(title, {0.5f, 1}, {0, -40}, {500, 60});
    TextOn(title, "Canvas text, centred", 30, Color::white, TextAnchor::MiddleCenter);
    title->AddComponent<Shadow>()->effectDistance = {2, -2};

    // A health bar: a dark frame with a filled green image at 65 %.
    SceneObject* bar = CreateUiObject("HealthBar", root->transform());
    Place(bar, {0.5f, 1}, {0, -100}, {360, 28});
    FilledBar(bar, Color(0.2f, 0.85f, 0.3f), 0.65f, "fill 0.65", 18);

    // A toggle: a box with a check mark.
    SceneObject* toggleGo = CreateUiObject("Toggle", root->transform());
    Place(toggleGo, {0, 0}, {40, 190}, {36, 36});
    Image* box = ImageOn(toggleGo, Color(0.9f, 0.9f, 0.9f));
    SceneObject* check = CreateUiObject("Checkmark", toggleGo->transform());
    Place(check, {0.5f, 0.5f}, {0, 0}, {22, 22});
    Image* mark = ImageOn(check, Color(0.15f, 0.5f, 0.95f));
    auto* toggle = toggleGo->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = mark;
    SceneObject* toggleLabel = CreateUiObject("Label", toggleGo->transform());
    // Anchored to the box's right edge with the pivot on the label's own left edge, so the text
    // area starts 10 units right of the box.
    Place(toggleLabel, {1, 0.5f}, {10, 0}, {160, 36}, {0, 0.5f});
    TextOn(toggleLabel, "Toggle", 22, Color::white, TextAnchor::MiddleLeft);

    // A slider: background, fill and handle.
    SceneObject* sliderGo = CreateUiObject("Slider", root->transform());
    Place(sliderGo, {0, 0}, {300, 190}, {200, 20}, {0, 0.5f});
    ImageOn(sliderGo, Color(0.3f, 0.3f, 0.35f));
    SceneObject* sliderFill = CreateUiObject("Fill", sliderGo->transform());
    Stretch(sliderFill); // the slider moves its anchors to the value
    ImageOn(sliderFill, Color(0.95f, 0.6f, 0.2f));
    SceneObject* handle = CreateUiObject("Handle", sliderGo->transform());
    Place(handle, {0, 0.5f}, {0, 0}, {20, 34});
    // Replaces the size Place gave, because the slider spreads the handle's anchors over the bar's
    // height: 20 + 14 is again 34.
    handle->GetComponent<RectTransform>()->SetSizeDelta({20, 14}); // 20 wide, 14 over the bar's height
    ImageOn(handle, Color::white);
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->fillRect = sliderFill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    // Set once the slider has its two rectangles to move. 0.4 of the 200-unit bar is 80 units.
    slider->SetValueWithoutNotify(0.4f);

    // An input field, focused so its caret shows.
    SceneObject* fieldGo = CreateUiObject("InputField", root->transform());
    Place(fieldGo, {0.5f, 0}, {-40, 110}, {360, 44});
    ImageOn(fieldGo, Color(1, 1, 1, 0.95f));
    SceneObject* fieldText = CreateUiObject("Text", fieldGo->transform());
    Stretch(fieldText);
    // 20 narrower than the field, so 340 of its 360 units are left for text.
    fieldText->GetComponent<RectTransform>()->SetSizeDelta({-20, 0});
    Text* shown = TextOn(fieldText, "", 24, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleLeft);
    // Typed text is shown as it is, with tags such as <b> left visible, unlike the button's label
    // below.
    shown->richText = false;
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = shown;
    // The text goes in through the field, not into the Text component, which was created empty for
    // the field to fill.
    field->SetTextWithoutNotify("Player name");
    fieldGo->AddComponent<FocusOnStart>();

    // A button and a drop-down list, opened so its items show.
    SceneObject* buttonGo = CreateUiObject("Button", root->transform());
    Place(buttonGo, {0, 1}, {40, -150}, {150, 44}, {0, 0.5f});
    Image* face = ImageOn(buttonGo, Color(0.2f, 0.55f, 0.9f));
    buttonGo->AddComponent<Button>()->targetGraphic = face;
    SceneObject* buttonText = CreateUiObject("Text", buttonGo->transform());
    Stretch(buttonText);
    TextOn(buttonText, "<b>Button</b>", 22, Color::white, TextAnchor::MiddleCenter);

    SceneObject* dropGo = CreateUiObject("Dropdown", root->transform());
    // Mirrors the button: on a canvas 540 wide the button covers 40 to 190 and this 300 to 500,
    // both centred 150 below the top.
    Place(dropGo, {1, 1}, {-40, -150}, {200, 44}, {1, 0.5f});
    ImageOn(dropGo, Color(0.95f, 0.95f, 0.95f));
    SceneObject* caption = CreateUiObject("Label", dropGo->transform());
    Stretch(caption);
    caption->GetComponent<RectTransform>()->SetSizeDelta({-20, 0});
    auto* drop = dropGo->AddComponent<Dropdown>();
    drop->captionText = TextOn(caption, "", 22, Color(0.1f, 0.1f, 0.1f), TextAnchor::MiddleLeft);
    drop->options = {{"Punch", nullptr}, {"Kick", nullptr}, {"Sword", nullptr}};
    drop->itemColor = Color(0.85f, 0.9f, 1);
    drop->itemFontSize = 20;
    // An index into the options, so they have to be there first; 1 is "Kick".
    drop->SetValueWithoutNotify(1);
    dropGo->AddComponent<OpenOnStart>();
}

} // namespace

void BuildDemoScene() {
    // Laid out for a portrait screen: the four render modes in a 2 x 2 grid, a backdrop behind
    // the lower row so the blending shows.
    MakeCamera({0, 1.6f, -9}, {0, 0.9f, 0});
    MakeLight();

    MeshObject("Ground", MakeCubeMesh(), Standard(Color(0.45f, 0.5f, 0.45f)), {0, -1.6f, 2}, {10, 0.2f, 10});
    MeshObject("Backdrop", MakeCubeMesh(), Standard(Color(0.85f, 0.85f, 0.9f)), {0.6f, 0, 1.6f},
               {3.4f, 2.4f, 0.3f});

    // One sphere and one cube mesh serve all the samples; only the materials differ.
    auto sphere = MakeSphereMesh(0.6f, 32, 16);
    auto cube = MakeCubeMesh(1);
    struct Row {
        const char* label;
        RenderMode mode;
        Color color;
        bool isCube;
    };
    const Row rows[] = {
        {"Opaque", RenderMode::Opaque, Color(0.9f, 0.2f, 0.2f), true},
        {"Cutout", RenderMode::Cutout, Color::white, true},
        {"Fade", RenderMode::Fade, Color(0.2f, 0.45f, 1, 0.45f), false},
        {"Transparent", RenderMode::Transparent, Color(1, 0.85f, 0.1f, 0.4f), true},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        // Even indexes go left and the first two go on top, so Fade (2) is lower left and
        // Transparent (3) lower right, the row with the backdrop behind it.
        float x = i % 2 == 0 ? -1.25f : 1.25f, y = i < 2 ? 2.0f : 0.1f;
        auto material = Standard(r.color, r.mode);
        // The row's white colour leaves the texture's own colours unchanged, and the clear squares
        // are the parts the cutout drops.
        if (r.mode == RenderMode::Cutout)
            material->SetMainTexture(Checker(4, Color(0.3f, 0.9f, 0.3f), Color::clear));
        SceneObject* go =
            MeshObject(r.label, r.isCube ? cube : sphere, material, {x, y, 0}, Vec3::one * 1.1f);
        // Speeds of 25, 35, 45 and 55 degrees per second, so the samples do not turn in step.
        go->AddComponent<Spinner>()->degreesPerSecond = 25 + 10 * float(i);
        // A separate object rather than a child, so the label does not spin with its sample. Its
        // lower z brings it nearer the camera.
        Text3D(r.label, {x, y - 0.95f, -0.6f}, 0.045f, Color::white);
    }
    Text3D("numbrawl demo", {0, 3.55f, 0.5f}, 0.08f, Color(1, 0.8f, 0.3f));

    SceneObject* spriteGo = SceneObject::Create("Sprite");
    spriteGo->transform()->SetPosition({0, -1.05f, -0.8f});
    auto* spriteRenderer = spriteGo->AddComponent<SpriteRenderer>();
    auto badge = Badge(64, Color(1, 0.3f, 0.6f), Color(0.5f, 0.1f, 0.8f));
    // 64 pixels at 96 pixels per unit make the badge two thirds of a unit wide.
    spriteRenderer->sprite = Sprite::Create(badge, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 96);

    SceneObject* fx = SceneObject::Create("Particles");
    fx->transform()->SetPosition({-1.9f, -1.5f, -0.8f});
    fx->transform()->SetRotation(Quat::Euler(-90, 0, 0)); // emit upwards
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.startColor = Color(1, 0.55f, 0.15f);
    ps->main.startSize = 0.25f;
    ps->main.startSpeed = 1.6f;
    ps->main.startLifetime = 1.2f;
    ps->main.gravityModifier = 0.2f;
    ps->main.endSizeMultiplier = 0.3f;
    // With a lifetime of 1.2 s, about 48 particles are alive at once after the start.
    ps->emission.rateOverTime = 40;
    ps->shape.angle = 18;
    // A fixed seed, so the spray's random choices do not change from run to run.
    ps->randomSeed = 7;

    SceneObject* gizmo = SceneObject::Create("Gizmo");
    gizmo->transform()->SetPosition({1.4f, -1.3f, -1.2f});
    gizmo->AddComponent<AxisGizmo>();

    // A world canvas: UI in world units, hidden by what stands in front of it.
    SceneObject* worldUi = CreateUiObject("World canvas");
    worldUi->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    worldUi->transform()->SetPosition({-0.9f, -1.35f, -1.2f});
    // Brings canvas units down to world size: 150 x 40 becomes 1.5 x 0.4 world units, while the
    // label's font size can stay an ordinary 22.
    worldUi->transform()->SetLocalScale(Vec3::one * 0.01f);
    worldUi->GetComponent<RectTransform>()->SetSizeDelta({150, 40});
    FilledBar(worldUi, Color(0.95f, 0.3f, 0.25f), 0.4f, "world canvas", 22);

    SceneObject* gui = SceneObject::Create("GUI");
    gui->AddComponent<GuiPassDemo>()->texture = Badge(64, Color(0.3f, 0.8f, 1), Color(0.1f, 0.3f, 0.9f));

    BuildCanvas();
}

void RegisterDemoScene() {
    // The check lets this be called more than once. The loader ignores the Scene it is given, as
    // the builders create their objects through SceneObject::Create.
    if (!SceneManager::IsRegistered("Demo")) SceneManager::Register("Demo", [](Scene&) { BuildDemoScene(); });
}

void BuildCubeField(int cubes) {
    // The smallest square grid that holds them all: 1000 cubes give a side of 32. The camera
    // distances scale with it, here (0, 19.2, -28.8).
    int side = int(std::ceil(std::sqrt(float(cubes))));
    MakeCamera({0, float(side) * 0.6f, -float(side) * 0.9f}, {0, 0, float(side) * 0.6f});
    MakeLight();
    // Cubes 0.8 wide stand 1.2 apart. Even turned by 45 degrees they are only about 1.13 across,
    // so neighbours never touch. All of them share this mesh and the one material.
    auto mesh = MakeCubeMesh(0.8f);
    auto material = Standard(Color(0.8f, 0.5f, 0.3f));
    for (int i = 0; i < cubes; ++i) {
        // Fills row by row, with x centred on the camera and z growing away from it. With a side
        // of 32, cube 33 gets x = -15 and z = 1, so it stands at (-18, 0, 1.2). For zero cubes the
        // loop never runs, so side is never a zero divisor.
        float x = float(i % side) - float(side) / 2, z = float(i / side);
        SceneObject* go = MeshObject("Cube", mesh, material, {x * 1.2f, 0, z * 1.2f});
        // Varied but repeatable angles: 0, 17, 34, 51, 68, 85, then 102 wraps to 12.
        go->transform()->SetRotation(Quat::Euler(0, float(i * 17 % 90), 0));
    }
}

} // namespace nb
