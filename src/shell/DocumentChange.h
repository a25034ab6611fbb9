#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tl {

// What changed of what the windows show of the document and its editor.
// The document announces these; the windows bring themselves up to date.
enum class DocumentChange : uint32_t {
    Picture = 1u << 0,     // picReal's pixels: the document redraws the canvas raster from them
    Size = 1u << 1,        // the picture's size and cells: the canvas raster is redrawn too
    Cells = 1u << 2,       // a few pixels, whose cells the document already updated on the canvas raster
    Images = 1u << 3,      // the images of the file, the one edited
    Title = 1u << 4,       // the caption, the title strip, the path
    Modified = 1u << 5,    // whether closing asks to save
    Selection = 1u << 6,   // the selection frame, the floating piece, the previews over the canvas
    Colours = 1u << 7,     // the transparent colour, the paint colours and their opacities
    Readouts = 1u << 8,    // the size, position and colour read-outs
    Tools = 1u << 9,       // the tool flags, the brush width, the markers
    Commands = 1u << 10,   // what the commands offer: history, clipboard, recent files, menu states
    Language = 1u << 11,   // the active pack's words
    // The pointer moved over the canvas: what it changed shows at once,
    // the position and colour read-outs at most once a screen frame.
    PointerMoved = 1u << 12,
};

// A set of changes, delivered together.
class DocumentChanges {
public:
    constexpr DocumentChanges() = default;
    constexpr DocumentChanges(DocumentChange change) : bits_(static_cast<uint32_t>(change)) {}

    constexpr bool has(DocumentChange change) const { return (bits_ & static_cast<uint32_t>(change)) != 0; }
    // Whether any of `changes` is in the set.
    constexpr bool hasAny(DocumentChanges changes) const { return (bits_ & changes.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr DocumentChanges operator|(DocumentChanges other) const { return fromBits(bits_ | other.bits_); }
    DocumentChanges& operator|=(DocumentChanges other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool operator==(const DocumentChanges&) const = default;

private:
    static constexpr DocumentChanges fromBits(uint32_t bits) {
        DocumentChanges set;
        set.bits_ = bits;
        return set;
    }
    uint32_t bits_ = 0;
};

constexpr DocumentChanges operator|(DocumentChange a, DocumentChange b) { return DocumentChanges(a) | b; }

// The listeners of the document's announcements. Each announcement reaches
// every listener at once, in the order they subscribed, unless a hold is in
// place: then the changes gather and go out as one announcement when the
// outermost hold ends (one user action, one update).
class ChangeAnnouncer {
    struct Listeners;

public:
    using Listener = std::function<void(DocumentChanges)>;

    // Listens while it lives; ends when destroyed, whichever of it and the
    // announcer goes first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class ChangeAnnouncer;
        Subscription(std::weak_ptr<Listeners> listeners, int id) : listeners_(std::move(listeners)), id_(id) {}
        void end();
        std::weak_ptr<Listeners> listeners_;
        int id_ = 0;
    };

    // Gathers the announcements made while it lives.
    class Hold {
    public:
        explicit Hold(ChangeAnnouncer& announcer);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ChangeAnnouncer& announcer_;
    };

    ChangeAnnouncer();
    ~ChangeAnnouncer();

    [[nodiscard]] Subscription subscribe(Listener listener);
    void announce(DocumentChanges changes);
    // Runs before each announcement goes out, with its changes: the owner
    // brings what it derives from them up to date first.
    void setPreparation(std::function<void(DocumentChanges)> prepare) { prepare_ = std::move(prepare); }

private:
    void deliver(DocumentChanges changes);

    std::function<void(DocumentChanges)> prepare_;

    std::shared_ptr<Listeners> listeners_;
    int holds_ = 0;
    DocumentChanges held_;
};

}  // namespace tl
