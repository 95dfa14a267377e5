#pragma once
// Layer names and numbers (32 layers), and masks built from them.
#include <array>
#include <initializer_list>
#include <string>

namespace eng {

class LayerTable {
public:
    LayerTable();
    // Unknown names give -1, as the engine does.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const;
    // Names a layer (0..31); the built-in names are there from the start.
    void Define(int layer, const std::string& name);

private:
    std::array<std::string, 32> names_;
};

class LayerMask {
public:
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    static int GetMask(std::initializer_list<const char*> names);
    static void Define(int layer, const std::string& name);
};

}  // namespace eng
