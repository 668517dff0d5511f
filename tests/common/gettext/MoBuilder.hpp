// Builds MO catalogue bytes in either byte order for the catalogue tests, laid out as msgfmt does:
// 28-byte header, id table, translation table, then the NUL-terminated strings.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace talvane::test {

struct MoBuilder {
    std::vector<std::pair<std::string, std::string>> entries;  // written in this order
    bool bigEndian = false;

    MoBuilder& add(std::string id, std::string translation) {
        entries.emplace_back(std::move(id), std::move(translation));
        return *this;
    }

    // Byte positions inside the built file, for tests that damage one field.
    static constexpr uint32_t COUNT_AT = 8;
    static constexpr uint32_t ID_TABLE_AT = 12;
    static constexpr uint32_t TR_TABLE_AT = 16;
    static constexpr uint32_t HEADER_SIZE = 28;
    // Position of the (length, offset) record of entry i in the id table or the translation table.
    uint32_t idRecordAt(size_t i) const { return HEADER_SIZE + static_cast<uint32_t>(8 * i); }
    uint32_t trRecordAt(size_t i) const {
        return HEADER_SIZE + static_cast<uint32_t>(8 * entries.size() + 8 * i);
    }

    std::string build() const {
        const uint32_t n = static_cast<uint32_t>(entries.size());
        const uint32_t idTable = HEADER_SIZE;
        const uint32_t trTable = idTable + 8 * n;
        uint32_t strings = trTable + 8 * n;
        std::string out;
        put(out, 0x950412DEu);
        put(out, 0);
        put(out, n);
        put(out, idTable);
        put(out, trTable);
        put(out, 0);  // hash table size
        put(out, 0);  // hash table offset
        std::string blob;
        std::vector<std::pair<uint32_t, uint32_t>> ids, trs;
        for (const auto& [id, tr] : entries) {
            ids.emplace_back(static_cast<uint32_t>(id.size()), strings + static_cast<uint32_t>(blob.size()));
            blob += id;
            blob += '\0';
            trs.emplace_back(static_cast<uint32_t>(tr.size()), strings + static_cast<uint32_t>(blob.size()));
            blob += tr;
            blob += '\0';
        }
        for (auto [len, off] : ids)
            put(out, len), put(out, off);
        for (auto [len, off] : trs)
            put(out, len), put(out, off);
        return out + blob;
    }

    // Overwrites the 32-bit field at pos in the byte order of the file.
    void poke(std::string& bytes, uint32_t pos, uint32_t value) const {
        std::string v;
        put(v, value);
        bytes.replace(pos, 4, v);
    }

  private:
    void put(std::string& out, uint32_t v) const {
        for (int k = 0; k < 4; ++k) {
            const int shift = bigEndian ? 24 - 8 * k : 8 * k;
            out += static_cast<char>((v >> shift) & 0xFF);
        }
    }
};

}  // namespace talvane::test
