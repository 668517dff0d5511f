// One entry of a record's field table: the JSON name of a member and the member itself.
#pragma once

namespace talvane {

// How an optional member without a value is written: as null, or left out of the object.
enum class RecvDataUnset { WRITE_NULL, OMIT };

template <typename Owner, typename T>
struct RecvDataField {
    const char* name;
    T Owner::*member;
    RecvDataUnset unset = RecvDataUnset::WRITE_NULL;
};

// Spelled out for compilers without deduction from aggregate initialisers (Clang before 17: emscripten's).
template <typename Owner, typename T>
RecvDataField(const char*, T Owner::*) -> RecvDataField<Owner, T>;
template <typename Owner, typename T>
RecvDataField(const char*, T Owner::*, RecvDataUnset) -> RecvDataField<Owner, T>;

}  // namespace talvane
