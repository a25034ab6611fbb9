#pragma once
#include <string>
#include <vector>

namespace tl {

// The message texts of the active language pack, entries 0 to Count.
// Entry 0 is always empty; asking beyond Count gives the empty text.
class MessageTable {
public:
    const std::string& message(int index) const {
        static const std::string none;
        if (index <= 0 || index >= static_cast<int>(entries_.size())) return none;
        return entries_[static_cast<size_t>(index)];
    }
    int count() const { return entries_.empty() ? 0 : static_cast<int>(entries_.size()) - 1; }
    // Replaces the table; entries[0] is forced empty.
    void assign(std::vector<std::string> entries) {
        entries_ = std::move(entries);
        if (!entries_.empty()) entries_[0].clear();
    }

private:
    std::vector<std::string> entries_;
};

}  // namespace tl
