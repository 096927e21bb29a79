#pragma once

class NQPropertyMap;

// An object that can be kept in a property map.
class NQSerializeHelper {
public:
    virtual ~NQSerializeHelper() = default;

    // Stores the fields under their own names, or loads them; a field whose name the map lacks keeps its value.
    virtual void Serialize(bool load, NQPropertyMap& map) = 0;
};
