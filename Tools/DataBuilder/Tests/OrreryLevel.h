#pragma once

// The orrery: a level of named objects made from templates, with behaviours
// of three scripts (Orbiter, Inventory, Linker of BuilderTestScripts.cs) that
// hold every kind of serialized field. Each behaviour's values are given by
// name, and its "expected" field holds the text the script must read them
// back as. The test plays it; the benchmark builds and loads it.
//
// Per system: the system (an Orbiter) and four planets, each an Orbiter and
// an Inventory with a ring (a Linker) and two moons (Orbiters): 17 objects.

#include <cstdio>
#include <string>

namespace OrreryLevel
{
// Numbers as the scripts print them: up to three decimals, no trailing zeros.
inline std::string F(double value)
{
    char text[64];
    snprintf(text, sizeof(text), "%.3f", value + 0.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

inline std::string Number(int k) { return std::to_string(k); }

// An Orbiter's fields over its template's ("tilt" and "tint" come from there).
inline std::string Orbiter(int k, const char* size)
{
    const char* const modes[] = {"Idle", "Slow", "Fast"};
    const std::string title = "Body " + Number(k);
    const std::string expected = Number(k) + "|" + F(k * 0.25) + "|" + F(k * 0.5) + "|" + (k % 2 == 0 ? "True" : "False") + "|" +
                                 Number(k % 256) + "|" + title + "|" + modes[k % 3] + "|" + size + "|(" + F(k) + ",1," + F(-k) +
                                 ")|(1," + F(k) + ")|(0,0.707,0,0.707)|(1,0.502,0,1)|(" + Number(k % 256) + ",0,255,255)|(0,0," +
                                 F(k) + ",2)|" + Number(k % 32) + "|" + Number(k + 1000) + "|3";
    return R"({"id": )" + Number(k) + R"(, "speed": )" + F(k * 0.25) + R"(, "phase": )" + F(k * 0.5) + R"(, "clockwise": )" +
           (k % 2 == 0 ? "true" : "false") + R"(, "steps": )" + Number(k % 256) + R"(, "title": ")" + title + R"(", "mode": ")" +
           modes[k % 3] + R"(", "size": ")" + size + R"(", "axis": [)" + Number(k) + ", 1, " + Number(-k) +
           R"(], "offset": {"x": 1, "y": )" + Number(k) + R"(}, "glow": [)" + Number(k % 256) + R"(, 0, 255, 255], "area": [0, 0, )" +
           Number(k) + R"(, 2], "mask": )" + Number(k % 32) + R"(, "hidden": )" + Number(k + 1000) + R"(, "expected": ")" + expected +
           R"("})";
}

inline std::string Inventory(int k)
{
    const std::string expected = "[" + Number(k) + "," + Number(k + 1) + "]|[1,2,3]|[a,b" + Number(k) +
                                 "]|[x]|[0.5,1.5]|[True,False]|[(1,2,3)]|[Fast,Idle]|main" + Number(k) + ":" + Number(k) +
                                 ":(0,1,0,1):Slow|[s0:1:(0.25,0.5,0.75,1):Fast,s1:2:(0,0,0,0):Idle]|[e:" + Number(k) +
                                 ":(0,0,0,0):Idle]";
    return R"({"codes": [)" + Number(k) + ", " + Number(k + 1) + R"(], "labels": ["a", "b)" + Number(k) +
           R"("], "weights": [0.5, 1.5], "flags": [true, false], "points": [[1, 2, 3]], "modes": ["Fast", "Idle"],
        "main": {"label": "main)" + Number(k) + R"(", "count": )" + Number(k) + R"(, "tint": "#00ff00", "mode": "Slow"},
        "slots": [{"label": "s0", "count": 1, "tint": [0.25, 0.5, 0.75, 1], "mode": "Fast"}, {"label": "s1", "count": 2}],
        "extra": [{"label": "e", "count": )" + Number(k) + R"(}], "expected": ")" + expected + R"("})";
}

inline std::string Linker(int system, int planet, int moon)
{
    const std::string systemName = "System" + Number(system), planetName = "Planet" + Number(planet);
    const std::string expected = systemName + "|" + planetName + "/" + systemName + "|" + Number(moon) +
                                 "|Rock|Pebbles|New-Sphere.fbx|[Planet1,Planet2]|[" + planetName + ",Ring]|True";
    return R"({"anchor": ")" + systemName + "/" + planetName + R"(", "expected": ")" + expected + R"("})";
}

// The build description: the game's assembly, the level and the shared assets.
inline std::string Build()
{
    return R"({
  "assemblies": ["BuilderTestScripts.dll"],
  "levels": ["Orrery.json"],
  "assets": {
    "Rock": {"class": "Material", "shader": {"builtin": "Normal-Diffuse.shader"}},
    "Pebbles": {"import": "pebbles.png"}
  }
})";
}

// The level: the templates, then `systems` systems of 17 objects and the census.
inline std::string Level(int systems)
{
    std::string level = R"({
  "templates": {
    "Moon": {"Orbiter": {"size": "Small", "tilt": {"euler": [0, 90, 0]}, "tint": "#ff8000", "title": "Moon"}},
    "Planet": {
      "template": "Moon",
      "Orbiter": {"size": "Large"},
      "Inventory": {"counts": [1, 2, 3], "tags": ["x"]},
      "children": {
        "Ring": {"Linker": {"target": "../..", "partner": "../Moon1", "look": "Rock", "picture": "Pebbles",
                            "shape": {"builtin": "New-Sphere.fbx"}, "group": ["../../Planet1", "../../Planet2"],
                            "chain": ["..", "."], "self": "."}},
        "Moon1": {"template": "Moon"},
        "Moon2": {"template": "Moon"}}},
    "System": {
      "template": "Moon",
      "children": {"Planet1": {"template": "Planet"}, "Planet2": {"template": "Planet"},
                   "Planet3": {"template": "Planet"}, "Planet4": {"template": "Planet"}}}
  },
  "objects": {
    "Census": {"Census": {}})";
    for (int s = 1; s <= systems; ++s)
    {
        level += ",\n    \"System" + Number(s) + "\": {\"template\": \"System\", \"Orbiter\": " + Orbiter(s * 100, "Large") +
                 ", \"children\": {";
        for (int p = 1; p <= 4; ++p)
        {
            const int k = s * 100 + p * 10;
            level += std::string(p > 1 ? "," : "") + "\n      \"Planet" + Number(p) + "\": {\"Orbiter\": " + Orbiter(k, "Large") +
                     ", \"Inventory\": " + Inventory(k) + ", \"children\": {\"Ring\": {\"Linker\": " + Linker(s, p, k + 1) +
                     "}, \"Moon1\": {\"Orbiter\": " + Orbiter(k + 1, "Small") + "}, \"Moon2\": {\"Orbiter\": " +
                     Orbiter(k + 2, "Small") + "}}}";
        }
        level += "}}";
    }
    return level + "\n  }\n}\n";
}

// Objects and script behaviours of a level of `systems` systems (the census included).
inline int ObjectCount(int systems) { return 17 * systems + 1; }
inline int BehaviourCount(int systems) { return 21 * systems; }
} // namespace OrreryLevel
