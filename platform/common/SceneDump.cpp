/*
 * Turns a node tree into a single JSON string by depth-first recursion. One output string is
 * handed down the whole walk and only appended to, while small helpers format the numbers, pairs
 * and quoted text that go into it.
 */
#include "platform/common/SceneDump.h"

#include <cstdio>
#include <string>

#include "engine/core/Json.h"
#include "engine/scene/Node.h"

namespace platform {

namespace {

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    // Trim trailing zeros so the dump stays short: 12.500 -> 12.5, 3.000 -> 3.
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above, so 100.000 becomes "100." and then "100", never "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as -0.000 and is trimmed to "-0"; without this it
    // would differ from a plain zero in the dump.
    if (s == "-0") s = "0";
    return s;
}

std::string quoted(const std::string& s) { return engine::json::quote(s); }

std::string pair(float a, float b) { return "[" + number(a) + "," + number(b) + "]"; }

// Appends one object and calls itself for the children. Hidden nodes are written with their whole
// subtree too, as nothing here skips them.
void write(const engine::Node& n, std::string& out) {
    const auto box = n.worldBoundingBox();
    out += "{\"type\":" + quoted(n.typeName());
    out += ",\"image\":" + quoted(n.imageName());
    out += ",\"tag\":" + std::to_string(n.tag());
    out += ",\"z\":" + std::to_string(n.localZOrder());
    out += std::string(",\"visible\":") + (n.isVisible() ? "true" : "false");
    out += ",\"opacity\":" + std::to_string(n.opacity());
    out += ",\"position\":" + pair(n.position().x, n.position().y);
    out += ",\"scale\":" + pair(n.scaleX(), n.scaleY());
    out += ",\"rotation\":" + number(n.rotation());
    out += ",\"anchor\":" + pair(n.anchorPoint().x, n.anchorPoint().y);
    out += ",\"contentSize\":" + pair(n.contentSize().width, n.contentSize().height);
    out += ",\"box\":[" + number(box.origin.x) + "," + number(box.origin.y) + "," + number(box.size.width) + "," +
           number(box.size.height) + "]";
    out += ",\"children\":[";
    bool first = true;
    for (const auto& child : n.children()) {
        if (!first) out += ",";
        first = false;
        write(*child, out);
    }
    out += "]}";
}

}  // namespace

std::string sceneToJson(const engine::Node& root) {
    std::string out;
    write(root, out);
    return out;
}

}  // namespace platform
