/*
 * Turns a JSON description of a UI tree into nodes and components under a given parent, or returns
 * one error line. Instantiate finds the file and takes its parsed form from a cache shared between
 * calls, InstantiateText parses a string, and both hand the result to BuildDocument. A Builder
 * then walks the JSON recursively, using Readers to check keys and value types; a Reader failure
 * is thrown and caught in BuildDocument, which destroys the partly built tree. Nodes are added
 * first and get their active flags only after the whole tree exists.
 */
#include "engine/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Excerpt.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextSizeGroup.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Thrown only inside this file and caught in Build: the first format error ends the build.
struct FormatError {
    // The complete line for the caller, with the source and node path already in front.
    std::string message;
};

// Typed access to one JSON object. The getters with a fallback return it only when the key is
// absent; a key that is there with the wrong type, null included, fails. The Reader borrows the
// JSON, so the document must outlive it.
class Reader {
public:
    Reader(const Json& object, std::string where) : j(object), at(std::move(where)) {
        if (!j.is_object()) {
            Fail("expected an object");
        }
    }

    // Puts the place before the reason, giving for example "menu.json: Panel/Ok.button:
    // interactable: expected true or false".
    [[noreturn]] void Fail(const std::string& what) const { throw FormatError{at + ": " + what}; }

    // Every key must be one the format knows, so a misspelt key is reported instead of ignored.
    void OnlyKeys(std::initializer_list<std::string_view> keys) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) {
                known = known || it.key() == k;
            }
            if (!known) {
                Fail("unknown key \"" + Clip(it.key()) + "\"");
            }
        }
    }

    bool Has(const char* key) const { return j.contains(key); }
    // Throws a Json::exception when the key is absent, so callers ask Has first.
    const Json& Raw(const char* key) const { return j.at(key); }
    // Extends the place with the key, so errors inside "button" name it. A value that isn't an
    // object, such as "button": true, fails in the constructor.
    Reader Sub(const char* key) const { return {j.at(key), at + "." + key}; }

    float Number(const char* key, float fallback) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const Json& v = j.at(key);
        if (!v.is_number()) {
            Fail(std::string(key) + ": expected a number");
        }
        return v.get<float>();
    }
    // Stricter than Number: 2.0 is stored as a floating-point value and is refused, while 2
    // passes.
    int Integer(const char* key, int fallback) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const Json& v = j.at(key);
        if (!v.is_number_integer()) {
            Fail(std::string(key) + ": expected a whole number");
        }
        return v.get<int>();
    }
    bool Bool(const char* key, bool fallback) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const Json& v = j.at(key);
        if (!v.is_boolean()) {
            Fail(std::string(key) + ": expected true or false");
        }
        return v.get<bool>();
    }
    std::string String(const char* key, std::string fallback) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const Json& v = j.at(key);
        if (!v.is_string()) {
            Fail(std::string(key) + ": expected a text");
        }
        return v.get<std::string>();
    }
    // Takes exactly `count` numbers and has no fallback: an absent key throws a Json::exception
    // from at(), which BuildDocument also turns into an error.
    std::vector<float> Numbers(const char* key, std::size_t count) const {
        const Json& v = j.at(key);
        if (!v.is_array() || v.size() != count) {
            Fail(std::string(key) + ": expected " + std::to_string(count) + " numbers");
        }
        std::vector<float> out;
        for (const Json& e : v) {
            if (!e.is_number()) {
                Fail(std::string(key) + ": expected " + std::to_string(count) + " numbers");
            }
            out.push_back(e.get<float>());
        }
        return out;
    }
    Vec2 Pair(const char* key, Vec2 fallback) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const auto v = Numbers(key, 2);
        return {v[0], v[1]};
    }
    // Takes a hex string or an array of three or four numbers. With three the alpha becomes 1, so
    // [1, 0.5, 0] gives (1, 0.5, 0, 1). A string FromHex can't read and an array of another length
    // both fall through to Fail at the end.
    Color ColorValue(const char* key, Color fallback) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const Json& v = j.at(key);
        if (v.is_string()) {
            if (auto c = Color::FromHex(v.get<std::string>())) {
                return *c;
            }
        } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            const auto n = Numbers(key, v.size());
            return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
        }
        Fail(std::string(key) + R"(: expected "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1)");
    }
    // Maps a text to an enum value through the name table. The names passed over are gathered on
    // the way, so when none matches the error can list every allowed one. An empty text is not the
    // same as an absent key: it is looked up like any other.
    template <class E>
    E Choice(const char* key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!j.contains(key)) {
            return fallback;
        }
        const std::string v = String(key, "");
        std::string list;
        for (const auto& [name, value] : names) {
            if (v == name) {
                return value;
            }
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
        Fail(std::string(key) + ": \"" + Clip(v) + "\" is not one of " + list);
    }
    // No padding when the key is absent; otherwise all four numbers are required, as there is no
    // short form for equal sides.
    LayoutPadding Padding() const {
        if (!j.contains("padding")) {
            return {};
        }
        const auto v = Numbers("padding", 4);
        return {v[0], v[1], v[2], v[3]};
    }

private:
    // A reference, not a copy: Readers are made for every node and would otherwise copy whole
    // subtrees.
    const Json& j;
    // Where this object sits, as source, node path and keys; used only for error lines.
    std::string at;
};

// Keys shared by button, toggle, slider and input. Keep the list in step with ReadSelectable: a
// key read there but not listed here is refused as unknown before it is read.
std::vector<std::string_view> SelectableKeys() {
    return {"interactable",  "normal",         "pressed", "disabled",
            "pressedSprite", "disabledSprite", "target",  "control"};
}

// Each fallback is the component's present value, so an absent key keeps the default of its class.
// This matters for `control`: UiInputField turns registerControl off in its constructor, and the
// layout must not turn it on unasked.
void ReadSelectable(const Reader& r, UiSelectable& s) {
    s.interactable = r.Bool("interactable", s.interactable);
    s.normalColor = r.ColorValue("normal", s.normalColor);
    s.pressedColor = r.ColorValue("pressed", s.pressedColor);
    s.disabledColor = r.ColorValue("disabled", s.disabledColor);
    s.pressedSprite = r.String("pressedSprite", s.pressedSprite);
    s.disabledSprite = r.String("disabledSprite", s.disabledSprite);
    s.targetGraphicPath = r.String("target", s.targetGraphicPath);
    s.registerControl = r.Bool("control", s.registerControl);
}

// Joins the shared keys with a control's own. The views aren't copies of the text; they stay valid
// because the callers pass string literals.
std::vector<std::string_view> With(std::vector<std::string_view> a,
                                   std::initializer_list<std::string_view> b = {}) {
    std::vector<std::string_view> out(std::move(a));
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The same check as Reader::OnlyKeys for key lists put together at run time, which an
// initializer_list can't hold. `j` must be the object that `r` reads, since `r` only supplies the
// place for the error.
void OnlyKeys(const Reader& r, const std::vector<std::string_view>& keys, const Json& j) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            r.Fail("unknown key \"" + Clip(it.key()) + "\"");
        }
    }
}

constexpr ChildAlignment kDefaultAlign = ChildAlignment::UpperLeft;

ChildAlignment ReadAlignment(const Reader& r) {
    return r.Choice<ChildAlignment>("align", kDefaultAlign,
                                    {{"upperLeft", ChildAlignment::UpperLeft},
                                     {"upperCenter", ChildAlignment::UpperCenter},
                                     {"upperRight", ChildAlignment::UpperRight},
                                     {"middleLeft", ChildAlignment::MiddleLeft},
                                     {"middleCenter", ChildAlignment::MiddleCenter},
                                     {"middleRight", ChildAlignment::MiddleRight},
                                     {"lowerLeft", ChildAlignment::LowerLeft},
                                     {"lowerCenter", ChildAlignment::LowerCenter},
                                     {"lowerRight", ChildAlignment::LowerRight}});
}

// Reads the options that vertical and horizontal groups have in common. Unlike ReadSelectable it
// writes fixed defaults, so an absent key resets the field whatever the group's class had set.
void ReadLine(const Reader& r, const Json& j, HorizontalOrVerticalLayoutGroup& g) {
    OnlyKeys(r, {"spacing", "padding", "align", "controlWidth", "controlHeight", "fitWidth", "fitHeight"}, j);
    g.spacing = r.Number("spacing", 0.0f);
    g.padding = r.Padding();
    g.childAlignment = ReadAlignment(r);
    g.childControlWidth = r.Bool("controlWidth", false);
    g.childControlHeight = r.Bool("controlHeight", false);
    g.fitWidth = r.Bool("fitWidth", false);
    g.fitHeight = r.Bool("fitHeight", false);
}

// Builds the nodes of one document and records them as it goes. BuildDocument reads `created` to
// undo a failed build and `activeFlags` to finish a successful one, so one Builder serves one
// document.
class Builder {
public:
    explicit Builder(std::string sourceName) : source(std::move(sourceName)) {}

    // Adds the node for `j` under `parent`, then its components, then its children by calling
    // itself, and last applies the control's starting value. A format error leaves by exception
    // from any depth, with the nodes made so far still listed in `created`.
    Node& Build(const Json& j, Node& parent, const std::string& parentPath) {
        // Checked before the Reader exists because the name, needed for the Reader's place, is
        // read from the object first. The error can therefore name only the parent path.
        if (!j.is_object()) {
            throw FormatError{source + ": " +
                              (parentPath.empty() ? std::string("(root)") : parentPath + "/...") +
                              ": expected an object for a node"};
        }
        // A name of the wrong type counts as empty here, so it ends in the same error as a missing
        // one.
        const std::string name =
            j.contains("name") && j.at("name").is_string() ? j.at("name").get<std::string>() : "";
        // The path names the node in error lines: a name pasted whole could be a megabyte.
        const std::string path = parentPath.empty() ? Clip(name) : parentPath + "/" + Clip(name);
        const Reader r(j, source + ": " + (path.empty() ? "(root)" : path));
        if (name.empty()) {
            r.Fail("every node needs a \"name\"");
        }
        r.OnlyKeys({"name", "active", "rect", "canvas", "canvasGroup", "image", "text", "button", "toggle",
                    "slider", "input", "vertical", "horizontal", "grid", "scroll", "children",
                    "textSizeGroup"});
        Node& node = parent.AddChild(name, false);
        // Recorded straight after creation, so that a failure in any later step can still find the
        // root and remove it.
        created.push_back(&node);
        // Only noted here; BuildDocument applies the flags when the whole tree stands.
        activeFlags.emplace_back(&node, r.Bool("active", true));

        auto& rt = node.AddComponent<RectTransform>();
        if (r.Has("rect")) {
            const Reader rect = r.Sub("rect");
            rect.OnlyKeys({"anchorMin", "anchorMax", "anchor", "pivot", "position", "size", "stretch",
                           "scale", "rotation"});
            // The general keys come first so the more precise ones can override them. With stretch
            // and "anchorMin": [0, 0.5], the anchors end as (0, 0.5) and (1, 1), and the size
            // stays (0, 0) unless "size" is given.
            if (rect.Bool("stretch", false)) {
                rt.anchorMin = {0.0f, 0.0f};
                rt.anchorMax = {1.0f, 1.0f};
                rt.sizeDelta = {0.0f, 0.0f};
            }
            // Sets both anchors to one point, replacing those from stretch; anchorMin and
            // anchorMax below can still move either one.
            if (rect.Has("anchor")) {
                rt.anchorMin = rt.anchorMax = rect.Pair("anchor", {});
            }
            rt.anchorMin = rect.Pair("anchorMin", rt.anchorMin);
            rt.anchorMax = rect.Pair("anchorMax", rt.anchorMax);
            rt.pivot = rect.Pair("pivot", rt.pivot);
            rt.sizeDelta = rect.Pair("size", rt.sizeDelta);
            // Position, scale and rotation live on the node's transform, not on the RectTransform.
            // Once "rect" is present, each absent one is set to zero, or to 1 for scale.
            node.transform.localPosition = rect.Pair("position", {});
            node.transform.localScale = rect.Pair("scale", {1.0f, 1.0f});
            node.transform.localRotation = rect.Number("rotation", 0.0f);
        }
        if (r.Has("canvas")) {
            const Reader c = r.Sub("canvas");
            c.OnlyKeys({"layer", "order", "safeArea", "referenceSize", "match", "scaleWithScreen"});
            auto& canvas = node.AddComponent<Canvas>();
            canvas.SetSortingLayer(c.String("layer", "Default"));
            canvas.sortingOrder = c.Integer("order", 0);
            canvas.useSafeArea = c.Bool("safeArea", true);
            // The only canvas option that falls back to the component's own value; the others have
            // their defaults written here.
            canvas.referenceSize = c.Pair("referenceSize", canvas.referenceSize);
            canvas.match = c.Number("match", 0.0f);
            canvas.scaleWithScreen = c.Bool("scaleWithScreen", true);
        }
        if (r.Has("canvasGroup")) {
            const Reader c = r.Sub("canvasGroup");
            c.OnlyKeys({"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"});
            auto& g = node.AddComponent<CanvasGroup>();
            g.alpha = c.Number("alpha", 1.0f);
            g.interactable = c.Bool("interactable", true);
            g.blocksRaycasts = c.Bool("blocksRaycasts", true);
            g.ignoreParentGroups = c.Bool("ignoreParentGroups", false);
        }
        if (r.Has("image")) {
            ReadImage(r.Sub("image"), r.Raw("image"), node.AddComponent<UiImage>());
        }
        if (r.Has("text")) {
            ReadText(r.Sub("text"), node.AddComponent<UiText>());
        }
        if (r.Has("textSizeGroup")) {
            // true: every best-fit text beneath; a list: the texts of those node names.
            const nlohmann::json& g = r.Raw("textSizeGroup");
            // A list adds the group even when it is empty. Anything else must be true or false,
            // and false adds no group.
            if (g.is_array()) {
                auto& group = node.AddComponent<UiTextSizeGroup>();
                for (const nlohmann::json& name : g) {
                    if (!name.is_string()) {
                        r.Fail("\"textSizeGroup\" lists node names");
                    }
                    group.members.push_back(name.get<std::string>());
                }
            } else if (r.Bool("textSizeGroup", false)) {
                node.AddComponent<UiTextSizeGroup>();
            }
        }
        if (r.Has("button")) {
            const Reader b = r.Sub("button");
            // Checked against the runtime key list before any value is read, so a misspelt key is
            // reported ahead of a wrong value.
            OnlyKeys(b, SelectableKeys(), r.Raw("button"));
            ReadSelectable(b, node.AddComponent<UiButton>());
        }
        // The control's starting value, put off until the children exist. UiInputField::SetText,
        // for one, looks up its text and placeholder children by path and would find none at this
        // point.
        std::function<void()> finish;
        if (r.Has("toggle")) {
            const Reader t = r.Sub("toggle");
            OnlyKeys(t, With(SelectableKeys(), {"isOn", "graphic"}), r.Raw("toggle"));
            auto& toggle = node.AddComponent<UiToggle>();
            ReadSelectable(t, toggle);
            toggle.graphicPath = t.String("graphic", toggle.graphicPath);
            const bool on = t.Bool("isOn", false);
            // The component is captured by reference, so it must stay at the same address while
            // further components and children are added; the value is copied because `on` ends
            // with this block.
            finish = [&toggle, on] { toggle.SetIsOnWithoutNotify(on); };
        }
        if (r.Has("slider")) {
            const Reader s = r.Sub("slider");
            OnlyKeys(s,
                     With(SelectableKeys(), {"min", "max", "value", "whole", "direction", "fill", "handle"}),
                     r.Raw("slider"));
            auto& slider = node.AddComponent<UiSlider>();
            ReadSelectable(s, slider);
            slider.minValue = s.Number("min", 0.0f);
            slider.maxValue = s.Number("max", 1.0f);
            slider.wholeNumbers = s.Bool("whole", false);
            slider.direction = s.Choice<SliderDirection>("direction", SliderDirection::LeftToRight,
                                                         {{"leftToRight", SliderDirection::LeftToRight},
                                                          {"rightToLeft", SliderDirection::RightToLeft},
                                                          {"bottomToTop", SliderDirection::BottomToTop},
                                                          {"topToBottom", SliderDirection::TopToBottom}});
            slider.fillPath = s.String("fill", slider.fillPath);
            slider.handlePath = s.String("handle", slider.handlePath);
            // Falls back to the minimum just read: with "min": 10 and no "value" the slider starts
            // at 10.
            const float value = s.Number("value", slider.minValue);
            finish = [&slider, value] { slider.SetValueWithoutNotify(value); };
        }
        if (r.Has("input")) {
            const Reader in = r.Sub("input");
            OnlyKeys(in, With(SelectableKeys(), {"content", "limit", "text", "textPath", "placeholder"}),
                     r.Raw("input"));
            auto& field = node.AddComponent<UiInputField>();
            ReadSelectable(in, field);
            field.content = in.Choice<InputContent>("content", InputContent::Standard,
                                                    {{"standard", InputContent::Standard},
                                                     {"integer", InputContent::IntegerNumber},
                                                     {"alphanumeric", InputContent::Alphanumeric}});
            field.characterLimit = in.Integer("limit", 0);
            field.textPath = in.String("textPath", field.textPath);
            field.placeholderPath = in.String("placeholder", field.placeholderPath);
            // Goes through SetText after the limit is set, so the starting text is cut too: limit
            // 3 and "hello" give "hel". The content rule isn't applied to it, and no event is
            // raised.
            const std::string text = in.String("text", "");
            finish = [&field, text] { field.SetText(text); };
        }
        // Counts the layout components, which can't share a node. The check comes after they are
        // added; that is fine because the failure removes the whole tree.
        int layouts = 0;
        if (r.Has("vertical")) {
            ReadLine(r.Sub("vertical"), r.Raw("vertical"), node.AddComponent<VerticalLayoutGroup>());
            ++layouts;
        }
        if (r.Has("horizontal")) {
            ReadLine(r.Sub("horizontal"), r.Raw("horizontal"), node.AddComponent<HorizontalLayoutGroup>());
            ++layouts;
        }
        if (r.Has("grid")) {
            const Reader g = r.Sub("grid");
            g.OnlyKeys(
                {"cell", "spacing", "padding", "align", "constraint", "count", "fitWidth", "fitHeight"});
            auto& grid = node.AddComponent<GridLayoutGroup>();
            grid.cellSize = g.Pair("cell", grid.cellSize);
            grid.spacing = g.Pair("spacing", {});
            grid.padding = g.Padding();
            grid.childAlignment = ReadAlignment(g);
            grid.constraint = g.Choice<GridConstraint>("constraint", GridConstraint::Flexible,
                                                       {{"flexible", GridConstraint::Flexible},
                                                        {"columns", GridConstraint::FixedColumnCount},
                                                        {"rows", GridConstraint::FixedRowCount}});
            // Read whatever the constraint is, so the grid holds 2 here when "count" is absent,
            // even for a flexible grid.
            grid.constraintCount = g.Integer("count", 2);
            grid.fitWidth = g.Bool("fitWidth", false);
            grid.fitHeight = g.Bool("fitHeight", false);
            ++layouts;
        }
        if (layouts > 1) {
            r.Fail("a node takes one layout (vertical, horizontal or grid)");
        }
        if (r.Has("scroll")) {
            const Reader s = r.Sub("scroll");
            s.OnlyKeys({"vertical", "horizontal", "clip", "content", "inertia", "deceleration"});
            auto& scroll = node.AddComponent<ScrollRect>();
            scroll.vertical = s.Bool("vertical", true);
            scroll.horizontal = s.Bool("horizontal", false);
            scroll.clip = s.Bool("clip", true);
            // Only the path is stored, and the content node may be one of the children built
            // further down.
            scroll.contentPath = s.String("content", scroll.contentPath);
            scroll.inertia = s.Bool("inertia", true);
            scroll.decelerationRate = s.Number("deceleration", scroll.decelerationRate);
        }
        if (r.Has("children")) {
            const Json& children = r.Raw("children");
            if (!children.is_array()) {
                r.Fail("children: expected a list of nodes");
            }
            for (const Json& child : children) {
                // Passes the clipped path on, so an error deep in the tree shows every ancestor,
                // as in "Panel/List/Row".
                Build(child, node, path);
            }
        }
        // Children are complete now, so lookups by path can succeed. Moving this above the loop
        // would leave an input's text child without the starting text.
        if (finish) {
            finish();
        }
        return node;
    }

    // Reads a picture's options. The raw object comes along beside its Reader because the free
    // OnlyKeys has to walk the keys itself.
    void ReadImage(const Reader& r, const Json& j, UiImage& image) {
        OnlyKeys(r, {"sprite", "color", "raycastTarget", "fill", "preserveAspect", "slice"}, j);
        image.sprite = r.String("sprite", "");
        image.color = r.ColorValue("color", Color{});
        image.raycastTarget = r.Bool("raycastTarget", true);
        image.preserveAspect = r.Bool("preserveAspect", false);
        // Without "fill" the method stays None. An empty "fill" object already selects Horizontal,
        // at amount 1 from origin 0, which shows the picture whole until the amount is lowered.
        if (r.Has("fill")) {
            const Reader f = r.Sub("fill");
            f.OnlyKeys({"method", "amount", "origin", "clockwise"});
            image.fillMethod = f.Choice<FillMethod>("method", FillMethod::Horizontal,
                                                    {{"none", FillMethod::None},
                                                     {"horizontal", FillMethod::Horizontal},
                                                     {"vertical", FillMethod::Vertical},
                                                     {"radial360", FillMethod::Radial360}});
            image.fillAmount = f.Number("amount", 1.0f);
            image.fillOrigin = f.Integer("origin", 0);
            image.fillClockwise = f.Bool("clockwise", true);
        }
        if (r.Has("slice")) {
            const Reader s = r.Sub("slice");
            s.OnlyKeys({"border", "fraction"});
            // "border" is required once "slice" is present. The order is that of SliceBorder: [8,
            // 4, 6, 2] means left 8, bottom 4, right 6, top 2.
            const auto b = s.Numbers("border", 4);
            image.slice = SliceBorder{b[0], b[1], b[2], b[3], s.Number("fraction", 0.25f)};
        }
    }

    // Reads a text's options. Font size and shadow colour fall back to the component's own values;
    // the other defaults are written here.
    void ReadText(const Reader& r, UiText& text) {
        r.OnlyKeys({"text", "key", "font", "size", "color", "align", "valign", "wrap", "rich", "bestFit",
                    "lineSpacing", "outline", "shadow", "raycastTarget"});
        text.text = r.String("text", "");
        text.translationKey = r.String("key", "");
        if (text.text.empty()) {
            text.text = text.translationKey;  // shown until the game puts the translation in
        }
        text.font = r.String("font", "");
        text.fontSize = r.Number("size", text.fontSize);
        text.color = r.ColorValue("color", Color::Black());
        text.align = r.Choice<HorizontalAlign>("align", HorizontalAlign::Left,
                                               {{"left", HorizontalAlign::Left},
                                                {"center", HorizontalAlign::Center},
                                                {"right", HorizontalAlign::Right}});
        text.verticalAlign = r.Choice<VerticalAlign>("valign", VerticalAlign::Top,
                                                     {{"top", VerticalAlign::Top},
                                                      {"middle", VerticalAlign::Middle},
                                                      {"bottom", VerticalAlign::Bottom}});
        text.wrap = r.Bool("wrap", true);
        text.richText = r.Bool("rich", true);
        // The presence of the pair turns best fit on: [10, 24] sets minSize 10 and maxSize 24.
        // Without it bestFit isn't touched.
        if (r.Has("bestFit")) {
            const auto range = r.Numbers("bestFit", 2);
            text.bestFit = true;
            text.minSize = range[0];
            text.maxSize = range[1];
        }
        text.lineSpacing = r.Number("lineSpacing", 1.0f);
        // Off unless asked for, whereas images default to true, so a label doesn't become a
        // raycast target just by lying over a button.
        text.raycastTarget = r.Bool("raycastTarget", false);
        // An empty object is enough for an outline: it gives black at width 1.
        if (r.Has("outline")) {
            const Reader o = r.Sub("outline");
            o.OnlyKeys({"color", "width"});
            text.outlineColor = o.ColorValue("color", Color::Black());
            text.outlineWidth = o.Number("width", 1.0f);
        }
        // Here too an empty object has an effect: the offset becomes (1, 1) and the colour stays
        // as the component had it.
        if (r.Has("shadow")) {
            const Reader o = r.Sub("shadow");
            o.OnlyKeys({"color", "offset"});
            text.shadowColor = o.ColorValue("color", text.shadowColor);
            text.shadowOffset = o.Pair("offset", {1.0f, 1.0f});
        }
    }

    // Names the document at the start of each error line; nothing is opened through it.
    std::string source;
    // In order of creation, parents before children, so front() is the root of this build.
    std::vector<Node*> created;
    // Same order as `created`; the pointers are used only after Build has returned.
    std::vector<std::pair<Node*, bool>> activeFlags;
};

}  // namespace

namespace {

// Runs the build and turns both kinds of exception into an error result: FormatError from the
// checks here, and Json::exception from the library, for example when at() meets an absent key. On
// success the caller gets the root, already switched to its active flag.
tl::expected<Node*, std::string> BuildDocument(const Json& doc, Node& parent, std::string_view source) {
    Builder builder{std::string(source)};
    try {
        Node& root = builder.Build(doc, parent, "");
        // Children first: the root stays inactive until last, so nothing wakes half-built.
        for (auto it = builder.activeFlags.rbegin(); it != builder.activeFlags.rend(); ++it) {
            // Going backwards puts descendants before their ancestors: nodes created as Root, A,
            // A1, B are set in the order B, A1, A, Root.
            it->first->SetActive(it->second);
        }
        return &root;
    } catch (const FormatError& e) {
        // Empty when the root itself failed before it was added, for example without a name.
        // Otherwise destroying the root is the whole clean-up, as the other nodes hang beneath it.
        if (!builder.created.empty()) {
            builder.created.front()->Destroy();
        }
        return tl::unexpected(e.message);
    } catch (const Json::exception& e) {
        if (!builder.created.empty()) {
            builder.created.front()->Destroy();
        }
        return tl::unexpected(std::string(source) + ": " + e.what());
    }
}

// Layout files parsed once per run: a panel of ninety rows builds its row file ninety times, and the
// parse cost more than the building. A file changed on disk (its size or time) is read again.
struct ParsedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    // Shared and const: a caller may still be building from this document when a changed file
    // replaces the entry, and its pointer keeps the old one alive.
    std::shared_ptr<const Json> doc;
};

// Returns the parsed file, from the cache when size and write time both match. Failures aren't
// remembered, so a file that was missing or malformed is tried again on the next call.
tl::expected<std::shared_ptr<const Json>, std::string> ParsedLayout(const std::filesystem::path& full,
                                                                    std::string_view source) {
    static std::mutex guard;
    static std::map<std::string, ParsedFile> parsed;
    std::error_code ec;
    // Taken before the content is read. If the file is written in between, the entry carries the
    // older stamp, and the next call sees a difference and reads again.
    const std::uintmax_t size = std::filesystem::file_size(full, ec);
    const std::filesystem::file_time_type written =
        ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(full, ec);
    // Held through reading and parsing as well, so two threads asking for the same new file parse
    // it once, and the second finds the entry.
    const std::lock_guard<std::mutex> lock(guard);
    if (!ec) {
        if (auto it = parsed.find(full.string());
            it != parsed.end() && it->second.size == size && it->second.written == written) {
            return it->second.doc;
        }
    }
    // A missing file also ends up here: the failed size query only bypasses the cache, and the
    // open then reports the error.
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        return tl::unexpected(full.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value to
    // test for.
    auto doc = std::make_shared<const Json>(Json::parse(json.begin(), json.end(), nullptr, false));
    if (doc->is_discarded()) {
        return tl::unexpected(std::string(source) + ": not valid JSON");
    }
    // Without a valid stamp a later change couldn't be noticed, so the document is returned but
    // not kept.
    if (!ec) {
        parsed[full.string()] = ParsedFile{size, written, doc};
    }
    return doc;
}

}  // namespace

// Builds from text already in memory. It is parsed on every call and never enters the file cache;
// `source` serves only to name the text in errors.
tl::expected<Node*, std::string> UiLayout::InstantiateText(std::string_view json, Node& parent,
                                                           std::string_view source) {
    const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        return tl::unexpected(std::string(source) + ": not valid JSON");
    }
    return BuildDocument(doc, parent, source);
}

// Builds from a file. An absolute path is used as it is; a relative one starts at the UI system's
// content root, or at the built-in content folder when the context has no UI system.
tl::expected<Node*, std::string> UiLayout::Instantiate(const std::filesystem::path& path, Node& parent) {
    std::filesystem::path full = path;
    if (path.is_relative()) {
        const UiSystem* ui = parent.GetScene().GetContext().ui;
        full = (ui != nullptr ? ui->contentRoot : std::filesystem::path(LUMBRITH_CONTENT_DIR)) / path;
    }
    // The path as passed names the file in parse and format errors, while a file that can't be
    // read is reported with its full path.
    const auto doc = ParsedLayout(full, path.string());
    if (!doc) {
        return tl::unexpected(doc.error());
    }
    // The first star opens the expected, the second the shared pointer. `doc` must live until the
    // build returns, because the Readers refer into it.
    return BuildDocument(**doc, parent, path.string());
}

}  // namespace engine
