/*
 * Delivers sets of changes to subscribed listeners, at once or merged while a hold lives. The
 * announcer owns the listener list and subscriptions refer to it weakly, so either may be
 * destroyed first. Delivery runs the preparation, then walks a copy of the list, which lets
 * listeners change the list as they run.
 */
#include "shell/DocumentChange.h"

#include <algorithm>

namespace tl {

struct ChangeAnnouncer::Listeners {
    struct Entry {
        int id;
        // Shared so that the copy made for a round keeps the callable alive even if the listener
        // ends its own subscription while running.
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> entries;
    int lastId = 0;
};

ChangeAnnouncer::ChangeAnnouncer() : listeners_(std::make_shared<Listeners>()) {}

ChangeAnnouncer::~ChangeAnnouncer() = default;

ChangeAnnouncer::Subscription ChangeAnnouncer::subscribe(Listener listener) {
    const int id = ++listeners_->lastId;
    listeners_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Subscription(listeners_, id);
}

void ChangeAnnouncer::announce(DocumentChanges changes) {
    if (changes.empty()) return;
    if (holds_ > 0) {
        // The sets merge as bits, so a change announced twice under a hold goes out once.
        held_ |= changes;
        return;
    }
    deliver(changes);
}

void ChangeAnnouncer::deliver(DocumentChanges changes) {
    if (prepare_) prepare_(changes);
    // A listener may subscribe, end a subscription or announce again while
    // it listens: the round goes to those listening when it began, less the
    // ones that stopped meanwhile.
    const std::vector<Listeners::Entry> round = listeners_->entries;
    for (const Listeners::Entry& entry : round) {
        const auto& now = listeners_->entries;
        // Ids are not reused within a list, so a missing id means that this subscription ended
        // during the round.
        if (std::none_of(now.begin(), now.end(), [&](const Listeners::Entry& e) { return e.id == entry.id; })) continue;
        (*entry.listener)(changes);
    }
}

ChangeAnnouncer::Hold::Hold(ChangeAnnouncer& announcer) : announcer_(announcer) { ++announcer_.holds_; }

ChangeAnnouncer::Hold::~Hold() {
    if (--announcer_.holds_ > 0) return;
    const DocumentChanges held = announcer_.held_;
    // Emptied before delivery, since a listener may open a hold of its own and gather new changes
    // here.
    announcer_.held_ = DocumentChanges();
    if (!held.empty()) announcer_.deliver(held);
}

ChangeAnnouncer::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(other.id_) {
    other.listeners_.reset();
}

ChangeAnnouncer::Subscription& ChangeAnnouncer::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        end();
        listeners_ = std::move(other.listeners_);
        id_ = other.id_;
        other.listeners_.reset();
    }
    return *this;
}

ChangeAnnouncer::Subscription::~Subscription() { end(); }

void ChangeAnnouncer::Subscription::end() {
    // The lock fails once the announcer is gone, and then there is no entry left to remove.
    if (const std::shared_ptr<Listeners> listeners = listeners_.lock())
        std::erase_if(listeners->entries, [this](const Listeners::Entry& e) { return e.id == id_; });
    listeners_.reset();
}

}  // namespace tl
