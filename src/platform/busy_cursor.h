#pragma once

namespace velora {

// The busy mouse pointer. Calls nest: the normal pointer returns after the last end().
class BusyCursor {
public:
    virtual ~BusyCursor() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
};

// Shows the busy pointer for a scope (nothing when there is no cursor seam); release() ends it
// early, for example before a message box.
class BusyScope {
public:
    explicit BusyScope(BusyCursor* cursor) : cursor_(cursor) {
        if (cursor_)
            cursor_->begin();
    }
    ~BusyScope() { release(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    void release() {
        if (cursor_)
            cursor_->end();
        cursor_ = nullptr;
    }

private:
    BusyCursor* cursor_;
};

} // namespace velora
