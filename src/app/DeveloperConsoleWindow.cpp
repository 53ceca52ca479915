// The developer console's window: its input, its widgets, and its draw data turned into the engine's triangles.
#include "app/DeveloperConsoleWindow.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Textures.h"
#include "platform/DebugConsole.h"

namespace bw {
namespace {

// One context a window; every call below makes its own current first.
struct ContextScope {
  ImGuiContext* previous;
  // The previous context is read before the body replaces it, so scopes can nest and each puts
  // back what it found, null included.
  explicit ContextScope(ImGuiContext* context) : previous(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous); }
};

Color FromPacked(ImU32 c) {
  // ImGui packs a colour into 32 bits, and its own shift constants find each channel whatever
  // order it was built with. A channel of 128 becomes about 0.502.
  return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.f,
          static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.f,
          static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.f,
          static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.f};
}

// Matched by index with the names below; the constructor's loop walks both, so a new entry needs
// both arrays and the loop's bound changed.
constexpr double kSkipSeconds[] = {3600, 8 * 3600};
const char* const kSkipNames[] = {"(Time) Skip 1 Hour", "(Time) Skip 8 Hours"};

}  // namespace

DeveloperConsoleWindow::DeveloperConsoleWindow(Engine& engine) : _engine(engine) {
  // Taken before CreateContext, which makes the new context current when there was none.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  _context = ImGui::CreateContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the console is stored between runs
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(kWidth, kHeight);
  // The map tells ImGui which slot of KeysDown belongs to each of its keys. The slots are our Key
  // values, the same index KeyPress sets.
  io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(Key::Backspace);
  io.KeyMap[ImGuiKey_Enter] = static_cast<int>(Key::Enter);
  io.KeyMap[ImGuiKey_Tab] = static_cast<int>(Key::Tab);
  io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(Key::Left);
  io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(Key::Right);
  io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(Key::Up);
  io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(Key::Down);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  _font = engine.Service<Textures>().Create(width, height, reinterpret_cast<const uint32_t*>(pixels));
  // The texture's number travels as ImGui's pointer-sized id; Draw casts it back for each command.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(_font)));
  // This frees the pixels that the pointer above refers to, so it must come after the texture is
  // created.
  io.Fonts->ClearTexData();
  ImGui::StyleColorsDark();
  // Square corners and no feathered edges: every shape is then a plain quad, which every back end draws alike.
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = style.ChildRounding = style.FrameRounding = style.GrabRounding = 0;
  style.PopupRounding = style.ScrollbarRounding = style.TabRounding = 0;
  style.AntiAliasedFill = style.AntiAliasedLines = style.AntiAliasedLinesUseTex = false;
  style.WindowBorderSize = style.FrameBorderSize = 0;
  ImGui::SetCurrentContext(previous);
  engine.Service<Renderer>().SetOverlay([this](RenderFrame& frame) { Draw(frame); });
  for (int i = 0; i < 2; ++i) {
    const double seconds = kSkipSeconds[i];
    // The seconds are captured by value, as the loop's variable ends with each turn. SkipTime
    // looks up the skipper when the action runs, so it may be set after construction.
    engine.Service<DebugConsole>().RegisterAction(kSkipNames[i], [this, seconds] { SkipTime(seconds); });
  }
}

DeveloperConsoleWindow::~DeveloperConsoleWindow() {
  // The overlay goes before the context, because its callback captures this and draws with that
  // context. The renderer is looked up tolerantly in case it is no longer registered.
  if (auto* renderer = _engine.TryService<Renderer>()) renderer->SetOverlay(nullptr);
  ImGui::DestroyContext(_context);
}

void DeveloperConsoleWindow::SkipTime(double seconds) {
  if (!_skip) return;
  _skip(seconds);
  Log::Event("Console", "Skipped " + std::to_string(static_cast<long long>(seconds)) + " s");
}

glm::vec2 DeveloperConsoleWindow::ToConsole(glm::vec2 pixels) const {
  // With a viewport starting at x 100 and 1080 wide, pixel 640 gives 540 / 1080 * 540 = 270, the
  // middle of the console.
  return {(pixels.x - _viewport.x) / _viewport.width * kWidth, (pixels.y - _viewport.y) / _viewport.height * kHeight};
}

bool DeveloperConsoleWindow::OverWindow(glm::vec2 pixels) const {
  if (!_open) return false;
  ContextScope scope(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(ToConsole(pixels).x, ToConsole(pixels).y);
  // ImGui works these answers out in NewFrame, so they describe the last frame drawn; the position
  // set above counts from the next one.
  return io.WantCaptureMouse || ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow) || ImGui::IsAnyItemActive();
}

bool DeveloperConsoleWindow::PointerDown(glm::vec2 pixels) {
  if (!OverWindow(pixels)) return false;
  ContextScope scope(_context);
  ImGui::GetIO().MouseDown[0] = true;
  return true;
}

bool DeveloperConsoleWindow::PointerMove(glm::vec2 pixels) {
  if (!_open) return false;
  ContextScope scope(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(ToConsole(pixels).x, ToConsole(pixels).y);
  // True only during a press that the console took, so mere hovering is not claimed.
  return io.MouseDown[0];
}

bool DeveloperConsoleWindow::PointerUp(glm::vec2 pixels) {
  if (!_open) return false;
  ContextScope scope(_context);
  ImGuiIO& io = ImGui::GetIO();
  // Read before it is cleared: it tells whether the press began in the console. A game drag
  // released over the console gives false and still reaches the game.
  const bool mine = io.MouseDown[0];
  io.MousePos = ImVec2(ToConsole(pixels).x, ToConsole(pixels).y);
  io.MouseDown[0] = false;
  return mine;
}

bool DeveloperConsoleWindow::Text(const std::string& utf8) {
  if (!_open) return false;
  ContextScope scope(_context);
  ImGuiIO& io = ImGui::GetIO();
  // Set while a text field is being edited; otherwise typing goes on to the game even with the
  // console open.
  if (!io.WantTextInput) return false;
  io.AddInputCharactersUTF8(utf8.c_str());
  return true;
}

bool DeveloperConsoleWindow::KeyPress(Key key) {
  if (!_open) return false;
  ContextScope scope(_context);
  ImGuiIO& io = ImGui::GetIO();
  if (!io.WantTextInput) return false;
  // Down now, up at the end of the next frame: ImGui sees one press.
  io.KeysDown[static_cast<size_t>(key)] = true;
  return true;
}

void DeveloperConsoleWindow::RunClicked() {
  // The names are moved out first, so an action that leads to new clicks does not change the list
  // being walked. The clear gives the moved-from vector a known state.
  auto clicked = std::move(_clicked);
  _clicked.clear();
  auto& console = _engine.Service<DebugConsole>();
  for (const auto& name : clicked) console.Run(name);
}

void DeveloperConsoleWindow::Build() {
  auto& console = _engine.Service<DebugConsole>();
  // Applied once, after which the player may move the window; with no settings file, each run
  // starts here again. The size comes to 516 by 576 units.
  ImGui::SetNextWindowPos(ImVec2(12, 90), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(kWidth - 24, kHeight * 0.6f), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Developer console", &_open)) {
    // ImGui wants End for each Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  if (ImGui::CollapsingHeader("Actions", ImGuiTreeNodeFlags_DefaultOpen))
    for (const auto& action : console.Actions()) {
      // Without an id of their own, two buttons with equal names would clash in ImGui.
      ImGui::PushID(static_cast<int>(action.id));
      // Only noted here, since running it could change the very list this loop walks.
      if (ImGui::Button(action.name.c_str())) _clicked.push_back(action.name);
      ImGui::PopID();
    }
  if (ImGui::CollapsingHeader("Variables", ImGuiTreeNodeFlags_DefaultOpen)) {
    const auto& variables = console.Variables();
    _fields.resize(variables.size());
    for (size_t i = 0; i < variables.size(); ++i) {
      const auto& variable = variables[i];
      ImGui::PushID(static_cast<int>(i));
      if (const bool* on = std::get_if<bool>(&variable.value)) {
        bool value = *on;
        if (ImGui::Checkbox(variable.name.c_str(), &value)) console.Set(variable.name, DebugConsole::Value(value));
      } else {
        auto& field = _fields[i];
        const auto& text = std::get<std::string>(variable.value);
        // The buffer is filled when new, or when the value changed elsewhere and nothing is being
        // edited, so typing is not overwritten halfway.
        if (field.empty() || (!ImGui::IsAnyItemActive() && std::string(field.data()) != text)) {
          field.assign(256, '\0');
          // At most 255 bytes are copied, which leaves the last zero as the terminator InputText
          // needs.
          std::memcpy(field.data(), text.data(), std::min(text.size(), field.size() - 1));
        }
        ImGui::TextUnformatted(variable.name.c_str());
        // True only on Enter. An edit left without it is not stored, and the buffer returns to the
        // variable's value once no item is active.
        if (ImGui::InputText("##value", field.data(), field.size(), ImGuiInputTextFlags_EnterReturnsTrue))
          console.Set(variable.name, DebugConsole::Value(std::string(field.data())));
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
}

// Console units to the frame's world: the console covers the game area, y down.
void DeveloperConsoleWindow::Draw(RenderFrame& frame) {
  // Kept even while closed, so that pointer positions convert correctly as soon as the console
  // opens.
  _viewport = frame.viewport;
  if (!_open) return;
  ContextScope scope(_context);
  ImGuiIO& io = ImGui::GetIO();
  // ImGui requires a time step above zero, which a frame with no elapsed time would not give.
  io.DeltaTime = std::max(_engine.GetTime().unscaledDeltaTime, 1e-4f);
  ImGui::NewFrame();
  Build();
  ImGui::Render();
  for (bool& down : io.KeysDown) down = false;
  const Rect view = frame.view;
  const glm::vec2 size = view.Size();
  auto world = [&](float x, float y) {
    // The vertical axis turns over: console y 0 lands on view.max.y and 960 on view.min.y.
    return glm::vec2(view.min.x + x / kWidth * size.x, view.max.y - y / kHeight * size.y);
  };
  ImDrawData* data = ImGui::GetDrawData();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    // The list's corners go in once; each command adds only its indices into them.
    vertices.clear();
    for (const ImDrawVert& v : list->VtxBuffer)
      vertices.push_back({world(v.pos.x, v.pos.y), FromPacked(v.col), glm::vec2(v.uv.x, v.uv.y)});
    const uint32_t base = frame.list.AddVertices(vertices.data(), vertices.size());
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // Callback commands carry no triangles, and an offset past the list's corners would point at
      // nothing.
      if (cmd.UserCallback || cmd.ElemCount == 0 || cmd.VtxOffset >= vertices.size()) continue;
      indices.clear();
      for (unsigned i = 0; i < cmd.ElemCount; ++i)
        indices.push_back(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
      // ClipRect holds left, top, right, bottom. As y turns over, the bottom edge gives the
      // rectangle's minimum and the top edge its maximum.
      const glm::vec2 a = world(cmd.ClipRect.x, cmd.ClipRect.w), b = world(cmd.ClipRect.z, cmd.ClipRect.y);
      frame.list.PushClip(Rect{a, b});
      const auto texture = static_cast<TextureId>(reinterpret_cast<uintptr_t>(cmd.GetTexID()));
      // Indices count from the command's own first corner: with 200 vertices already in the frame
      // and no offset, index 5 means vertex 205.
      frame.list.AddIndexed(texture, base + cmd.VtxOffset, indices.data(), indices.size());
      frame.list.PopClip();
    }
  }
}

}  // namespace bw
