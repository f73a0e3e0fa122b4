// The talk scripts' API: the classes eDir, CADVPoint, CADVRect, DrawEffect, IDrawObject, ImageDrawObject and
// ADV, with the methods of g_ADVObject.
#include "scenario/lua/adv_script_api.h"

#include <climits>
#include <cstdio>
#include <stdexcept>

#include "scenario/adv_allocator.h"
#include "scenario/adv_draw_layer.h"
#include "scenario/basic_adv_layer.h"
#include "scenario/draw_effect.h"
#include "scenario/draw_effect_list.h"
#include "scenario/draw_function_layer.h"
#include "scenario/draw_object.h"
#include "scenario/image_draw_object.h"
#include "scenario/null_draw_object.h"
#include "scenario/scene_limits.h"

namespace {

using Faces = std::vector<std::optional<int32_t>>;

// A message's reveal (SentStringDrawObject) adds the character wait once, a wait a letter or icon (each at
// least a byte of the text) and the end wait: with every wait at its range's end it stays inside an int.
static_assert((static_cast<double>(kTextMaxBytes) + 2) * kFramesRange.Hi <= INT32_MAX);
// Faces given in a table, element by element (messageMulti, messageWithVoiceMulti).
constexpr LuaRange kFaceRange = kTableNumberRange;

// What is alive after every script call (scene_limits.h).
void CheckSceneCounts(void*) { CheckLiveCounts(IDrawObject::LiveCount(), stDrawEffectList::LiveRoom()); }
// The calls' check, and the room of their own allocations.
constexpr LuaAfterCall kSceneCountsCheck{&CheckSceneCounts, nullptr, &EnterBoundCall, &LeaveBoundCall};

// What a script call may make (scene_limits.h) is checked before it makes anything.
void CheckText(const std::string& text) {
    if (text.size() > kTextMaxBytes)
        ThrowSceneLimit("a message too long: %lld bytes, at most %lld", static_cast<int64_t>(text.size()),
                        static_cast<int64_t>(kTextMaxBytes));
}

// Room for one more step in `list` (null: a list about to be made).
void CheckEffectRoom(const DrawEffectListHandle& list) {
    if (list && list->Items.size() >= kEffectListMaxSteps)
        ThrowSceneLimit("a draw effect of too many steps: %lld, at most %lld",
                        static_cast<int64_t>(list->Items.size() + 1),
                        static_cast<int64_t>(kEffectListMaxSteps));
}

// Calls `piece` with each of "a;b;;c": a, b, c (empty pieces dropped).
template <class Piece>
void ForEachName(const std::string& names, Piece&& piece) {
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos) end = names.size();
        if (end > start) piece(start, end - start);
        start = end + 1;
    }
}

// The names of "a;b;;c". More than kSpeakersMax throw the text of a scene that made too much, counted before
// any is copied.
std::vector<std::string> SplitNames(const std::string& names) {
    size_t count = 0;
    ForEachName(names, [&count](size_t, size_t) { ++count; });
    if (count > kSpeakersMax)
        ThrowSceneLimit("too many speakers in a message: %lld, at most %lld", static_cast<int64_t>(count),
                        static_cast<int64_t>(kSpeakersMax));
    std::vector<std::string> out;
    ForEachName(names, [&](size_t start, size_t size) { out.push_back(names.substr(start, size)); });
    return out;
}

// Face i of `count` from faces[i + 1]: nil or false (the whole value or the element) is none, a number its
// integer value (within kFaceRange: "messageMulti: faces[2] 1e+20 is outside ..."); anything else cannot be
// cast. Indexing a value that cannot be indexed raises Lua's error.
Faces ReadFaces(const char* operation, const LuaValue& faces, size_t count) {
    Faces out(count);
    const int type = faces.Type();
    if (type == LUA_TNIL || (type == LUA_TBOOLEAN && !lua_toboolean(faces.L, faces.Index))) return out;
    for (size_t i = 0; i < count; ++i) {
        const int slot = faces.PushElement(static_cast<lua_Integer>(i + 1));
        const int element = lua_type(faces.L, slot);
        if (element == LUA_TNUMBER) {
            char name[32];
            std::snprintf(name, sizeof name, "faces[%zu]", i + 1);
            try {
                luabinding::CheckNumber(faces.L, slot, operation, name, kFaceRange, true);
            } catch (...) {
                lua_pop(faces.L, 1);
                throw;
            }
            out[i] = luabinding::ToInt32(faces.L, slot);
        } else if (element != LUA_TNIL && !(element == LUA_TBOOLEAN && !lua_toboolean(faces.L, slot))) {
            lua_pop(faces.L, 1);
            throw std::runtime_error("unable to make cast");
        }
        lua_pop(faces.L, 1);
    }
    return out;
}

void ShowMessageMulti(const char* operation, BasicADVLayer& self, const std::string& names,
                      const std::string& text, int32_t voice, const LuaValue& faces) {
    if (self.SkipAll) return;
    CheckText(text);
    const std::vector<std::string> list = SplitNames(names);
    self.ShowMessage(list, text, voice, ReadFaces(operation, faces, list.size()));
}

void MessageWithVoiceMulti(BasicADVLayer& self, const std::string& names, const std::string& text,
                           int32_t voice, LuaValue faces) {
    ShowMessageMulti("messageWithVoiceMulti", self, names, text, voice, faces);
}

void MessageMulti(BasicADVLayer& self, const std::string& names, const std::string& text, LuaValue faces) {
    ShowMessageMulti("messageMulti", self, names, text, -1, faces);
}

void MessageWithVoice(BasicADVLayer& self, const std::string& name, const std::string& text, int32_t voice,
                      std::optional<int32_t> face) {
    if (self.SkipAll) return;
    CheckText(text);
    self.ShowMessage({name}, text, voice, {face});
}

void Message(BasicADVLayer& self, const std::string& name, const std::string& text,
             std::optional<int32_t> face) {
    MessageWithVoice(self, name, text, -1, face);
}

void MessageNoName(BasicADVLayer& self, const std::string& text, std::optional<int32_t> position) {
    if (self.SkipAll) return;
    CheckText(text);
    self.messageNoName(text, position);
}

// The placements build pictures and name labels.
void Active(BasicADVLayer& self, const std::string& name, std::optional<int32_t> position,
            std::optional<int32_t> face) {
    if (self.SkipAll) return;
    self.SetSpeakers({name}, position, {face});
}

void Inactive(BasicADVLayer& self, const std::string& name, std::optional<int32_t> position,
              std::optional<int32_t> face) {
    if (self.SkipAll) return;
    self.PlaceChara(name, position, face, true);
}

void DeleteChara(BasicADVLayer& self, const std::string& name) {
    if (!self.SkipAll) self.deleteChara(name);
}

void DeleteAllChara(BasicADVLayer& self) {
    if (!self.SkipAll) self.deleteAllChara();
}

// Sets global `name` to the name on the thread of the call, inside the scene's step: raw, since the
// registration's global is the host's and a script's __newindex of _G is not for the host to run, and in a
// protected call, since the set may allocate and a memory error must not jump over this call's C++ frames
// (it comes back as the call's error).
void SetNameGlobal(const std::string& name) {
    lua_State* L = luabinding::CurrentState();
    lua_pushcfunction(L, [](lua_State* S) -> int {
        const auto& text = *static_cast<const std::string*>(lua_touserdata(S, 1));
        lua_rawgeti(S, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushlstring(S, text.data(), text.size());
        lua_pushvalue(S, -1);
        lua_rawset(S, -3);
        return 0;
    });
    lua_pushlightuserdata(L, const_cast<std::string*>(&name));
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) throw LuaRaise{};
}

void RegChara(BasicADVLayer& self, const std::string& name, const std::string& folder,
              const std::string& display) {
    if (self.RegisterChara(name, folder, display)) SetNameGlobal(name);
}

void DrawBG(BasicADVLayer& self, int32_t picture) {
    if (!self.SkipAll) self.Screen->DrawBG(picture);
}

void Wait(BasicADVLayer& self, int32_t frames) {
    if (self.SkipAll) return;
    self.WaitFrames = frames;
    self.ResumeWhenIdle = true;
}

void WaitMust(BasicADVLayer& self, int32_t frames) {
    if (self.SkipAll) return;
    Wait(self, frames);
    self.WaitMust = true;
}

void StopFast(BasicADVLayer& self) {
    if (!self.SkipAll) self.StopFast = true;
}

std::shared_ptr<IDrawObject> DrawImage(BasicADVLayer& self, int32_t layer, const std::string& path,
                                       const CADVPoint& position, const CADVRect& source, bool mirror) {
    if (self.SkipAll) return MakeADVShared<NullDrawObject>();
    stImageSet* picture = self.CreateImage(path);
    auto object = MakeADVShared<ImageDrawObject>(position, picture, source, 0xFFFFFFFFu, mirror);
    self.DrawFunctions->AddObject(layer, object);
    return object;
}

void SetSelectMessage(BasicADVLayer& self, LuaValue choices) {
    if (self.SkipAll || choices.Type() != LUA_TTABLE) return;
    self.ClearSelection();
    std::vector<const char*> texts;  // point into the table's strings, which stay while it is on the stack
    lua_State* L = choices.L;
    lua_pushnil(L);
    while (lua_next(L, choices.Index)) {
        if (lua_type(L, -1) != LUA_TSTRING) {
            lua_pop(L, 2);
            return;  // not a list of texts: no choice, the mode stays
        }
        if (texts.size() == kChoicesMax) {
            lua_pop(L, 2);
            ThrowSceneLimit("too many choices: %lld or more, at most %lld",
                            static_cast<int64_t>(kChoicesMax + 1), static_cast<int64_t>(kChoicesMax));
        }
        texts.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    self.Mode = eADVMode::Select;
    self.ChoiceCount = static_cast<int32_t>(texts.size());
    self.Selection = -1;
    self.Screen->ShowSelection(texts);
}

int32_t GetSelectResult(BasicADVLayer& self) { return self.SkipAll ? 0 : self.Selection; }

void ClearSelectMessage(BasicADVLayer& self) {
    if (self.SkipAll) return;
    self.ClearSelection();
    self.Mode = eADVMode::Message;
}

void ChangeBGM(BasicADVLayer& self, int32_t id) {
    if (self.SkipAll) {
        self.DeferredBgm = id;
        self.DeferredBgmPending = true;
        return;
    }
    self.ChangeBGM(id);
}

void PlaySE(BasicADVLayer& self, int32_t kind) {
    if (!self.SkipAll) self.PlaySE(kind);
}

LuaLightUserdata CreateImage(BasicADVLayer& self, const std::string& path) {
    return LuaLightUserdata{self.CreateImage(path)};
}

// Cached pictures stay until the player's release.
void ReleaseImage(BasicADVLayer&, LuaLightUserdata) {}

void CreateCache(BasicADVLayer& self, const std::string& path) { self.CreateImage(path); }

std::shared_ptr<IDrawObject> GetCharDrawObjByPos(BasicADVLayer& self, int32_t position) {
    if (self.SkipAll) return MakeADVShared<NullDrawObject>();
    return self.Screen->GetCharaDrawObject(position);
}

void SetMirror(BasicADVLayer& self, int32_t position, bool mirror) {
    if (self.SkipAll) return;
    if (self.Mirrors.size() >= kMirrorsMax && self.Mirrors.count(position) == 0)
        ThrowSceneLimit("too many mirror flags: %lld, at most %lld",
                        static_cast<int64_t>(self.Mirrors.size() + 1), static_cast<int64_t>(kMirrorsMax));
    self.Mirrors[position] = mirror;
}

// The draw-effect builders as scripts reach them: each first checks its list's room for its steps.
DrawEffect* NewDrawEffect(uint32_t reserve) {
    if (reserve > kEffectListMaxSteps)
        ThrowSceneLimit("a draw effect of too many steps: room for %lld, at most %lld", reserve,
                        static_cast<int64_t>(kEffectListMaxSteps));
    return new DrawEffect(reserve);
}

// `Builder`, which appends one step to the effect's list `List`, after the check of that list's room.
template <auto Builder, DrawEffectListHandle DrawEffect::*List>
struct CheckedStep;

template <class... Args, void (DrawEffect::*Builder)(Args...), DrawEffectListHandle DrawEffect::*List>
struct CheckedStep<Builder, List> {
    static void Call(DrawEffect& self, Args... args) {
        CheckEffectRoom(self.*List);
        (self.*Builder)(args...);
    }
};

void SetAutoMode(BasicADVLayer& self, bool on, std::optional<int32_t> charWait,
                 std::optional<int32_t> markWait, std::optional<int32_t> endWait) {
    stMessageSetting& s = self.MessageSetting;
    if (on) {
        self.SavedCharWait = s.charWait;
        self.SavedMarkWait = s.markWait;
        self.SavedEndWait = s.endWait;
        s.autoMode = true;
        self.WaitsOverridden = true;
        if (charWait) s.charWait = *charWait;
        if (markWait) s.markWait = *markWait;
        if (endWait) s.endWait = *endWait;
        self.Screen->SetAutoIcon(true);
        self.Mode = eADVMode::Auto;
        return;
    }
    s.autoMode = false;
    if (self.WaitsOverridden) {
        s.charWait = self.SavedCharWait;
        s.markWait = self.SavedMarkWait;
        s.endWait = self.SavedEndWait;
        self.WaitsOverridden = false;
    }
    self.Screen->SetAutoIcon(false);
    self.Mode = eADVMode::Message;
}

}  // namespace

// Each number parameter is registered with its name and range (adv_script_api.h; the table of
// docs/talk-api.md follows these registrations).
void RegisterADVScriptAPI(lua_State* L, BasicADVLayer* layer) {
    RegisterLuaEnum(L, "eDir", {{"right", 0}, {"left", 1}});

    constexpr LuaRange amount = kAmountRange;
    LuaClass<CADVPoint>(L, "CADVPoint", eLuaHolder::Shared)
        .Constructor<>()
        .Constructor<float, float>({{"x", amount}, {"y", amount}})
        .Method("set", &CADVPoint::set, {{"x", amount}, {"y", amount}})
        .Property("Px", &CADVPoint::Px, amount)
        .Property("Py", &CADVPoint::Py, amount);

    LuaClass<CADVRect>(L, "CADVRect", eLuaHolder::Unique)
        .Constructor<>()
        .Constructor<float, float, float, float>({{"x", amount}, {"y", amount}, {"w", amount}, {"h", amount}})
        .Method("set", &CADVRect::set,
                {{"x", amount}, {"y", amount}, {"w", amount}, {"h", amount}, {"scale", amount}})
        .Property("p", &CADVRect::p)
        .Property("Sx", &CADVRect::Sx, amount)
        .Property("Sy", &CADVRect::Sy, amount);

    // A list's room: a reserve past kEffectListMaxSteps is the scene's to report (too many steps).
    constexpr LuaRange reserve{0, static_cast<double>(kLiveEffectRoomMax)};
    constexpr LuaNumber start{"start", kFramesRange}, duration{"duration", kFramesRange},
        unused{"unused", kUnreadIntRange};
    constexpr LuaNumber moveNumbers[] = {start, duration, {"dx", amount}, {"dy", amount}, unused};
    constexpr LuaNumber rotateNumbers[] = {start, duration, {"angle", amount}, unused};
    constexpr LuaNumber deltaNumbers[] = {start, duration, {"delta", amount}, unused};
    LuaClass<DrawEffect>(L, "DrawEffect", eLuaHolder::Value)
        .Constructor<>()
        .Constructor(&NewDrawEffect, {{"reserve", reserve}})
        .Method("move", &CheckedStep<&DrawEffect::move, &DrawEffect::Effects>::Call, moveNumbers)
        .Method("movePersistent",
                &CheckedStep<&DrawEffect::movePersistent, &DrawEffect::PersistentEffects>::Call, moveNumbers)
        .Method("rotate", &CheckedStep<&DrawEffect::rotate, &DrawEffect::Effects>::Call, rotateNumbers)
        .Method("rotatePersistent",
                &CheckedStep<&DrawEffect::rotatePersistent, &DrawEffect::PersistentEffects>::Call,
                rotateNumbers)
        .Method("alpha", &CheckedStep<&DrawEffect::alpha, &DrawEffect::Effects>::Call, deltaNumbers)
        .Method("alphaPersistent",
                &CheckedStep<&DrawEffect::alphaPersistent, &DrawEffect::PersistentEffects>::Call,
                deltaNumbers)
        .Method("color", &CheckedStep<&DrawEffect::color, &DrawEffect::Effects>::Call, deltaNumbers)
        .Method("colorPersistent",
                &CheckedStep<&DrawEffect::colorPersistent, &DrawEffect::PersistentEffects>::Call,
                deltaNumbers)
        .Method("loop", &CheckedStep<&DrawEffect::loop, &DrawEffect::Effects>::Call,
                {start, {"count", kFramesRange}})
        .Method("loopPersistent",
                &CheckedStep<&DrawEffect::loopPersistent, &DrawEffect::PersistentEffects>::Call, {start});

    LuaClass<IDrawObject>(L, "IDrawObject", eLuaHolder::Shared)
        .Method("ClearEffect", &IDrawObject::ClearEffect)
        .Method("SetDrawEffect", &IDrawObject::SetDrawEffect)
        .Method("AddDrawEffect", &IDrawObject::AddDrawEffect)
        .Method("SetFinal", &IDrawObject::SetFinal)
        .Method("SetDelete", &IDrawObject::SetDelete, {{"updates", kSignedFramesRange}})
        .Method("GetCount", &IDrawObject::GetCount)
        .Method("GetAlpha", &IDrawObject::GetAlpha)
        .Method("SetAlpha", &IDrawObject::SetAlpha, {{"alpha", kByteRange}})
        .Method("GetColor", &IDrawObject::GetColor)
        .Method("SetColor", &IDrawObject::SetColor);

    LuaClass<ImageDrawObject, IDrawObject>(L, "ImageDrawObject", eLuaHolder::Shared)
        .Method("SetSrcRect", &ImageDrawObject::SetSrcRect);

    constexpr bool yields = true;
    constexpr LuaNumber position{"position", kTableNumberRange}, face{"face", kTableNumberRange},
        voice{"voice", kTableNumberRange}, frames{"frames", kFramesRange};
    LuaClass<BasicADVLayer>(L, "ADV", eLuaHolder::Shared)
        .Method("message", &Message, {face}, yields)
        .Method("messageMulti", &MessageMulti, yields)
        .Method("messageWithVoice", &MessageWithVoice, {voice, face}, yields)
        .Method("messageWithVoiceMulti", &MessageWithVoiceMulti, {voice}, yields)
        .Method("messageNoName", &MessageNoName, {position}, yields)
        .Method("active", &Active, {position, face})
        .Method("inactive", &Inactive, {position, face})
        .Method("deleteChara", &DeleteChara)
        .Method("deleteAllChara", &DeleteAllChara)
        .Method("regChara", &RegChara)
        .Method("drawBG", &DrawBG, {{"picture", kTableNumberRange}})
        .Method("wait", &Wait, {frames}, yields)
        .Method("waitMust", &WaitMust, {frames}, yields)
        .Method("stopFast", &StopFast)
        .Method("drawImage", &DrawImage, {{"layer", kTableNumberRange}})
        .Method("setSelectMessage", &SetSelectMessage, yields)
        .Method("getSelectResult", &GetSelectResult)
        .Method("clearSelectMessage", &ClearSelectMessage)
        .Method("changeBGM", &ChangeBGM, {{"id", kTableNumberRange}})
        .Method("playSE", &PlaySE, {{"kind", kTableNumberRange}})
        .Method("CreateImage", &CreateImage)
        .Method("ReleaseImage", &ReleaseImage)
        .Method("createCache", &CreateCache)
        .Method("getCharDrawObjByPos", &GetCharDrawObjByPos, {position})
        .Method("setMirror", &SetMirror, {position})
        .Method("setAutoMode", &SetAutoMode,
                {{"charWait", kFramesRange}, {"markWait", kFramesRange}, {"endWait", kFramesRange}});

    SetLuaGlobalObject<BasicADVLayer>(L, "g_ADVObject", layer);
    luabinding::SetAfterCallCheck(L, &kSceneCountsCheck);
}
