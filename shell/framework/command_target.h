#pragma once
// Command routing by command id, in the way the calculator's classes expect it:
// each class that handles commands is a CCmdTarget with a table of handlers,
// and a command or a menu item's update goes through the targets in a fixed
// order (view, document, frame, application) until one of them handles it.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QString>

namespace rpn::shell {

// What an update handler may change on the item of one command id: its text,
// the words a screen reader says for it when they differ from the text, its
// check mark (or radio mark) and availability.
class CCmdUI {
public:
    explicit CCmdUI(int id) : id_(id) {}
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    int Id() const { return id_; }
    virtual void Enable(bool on) = 0;
    virtual void SetCheck(bool on) = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetSpokenText(const QString&) {}

private:
    int id_;
};

// An update that only records availability: used to decide whether a command
// reached through an accelerator may run at all.
class CTestCmdUI final : public CCmdUI {
public:
    using CCmdUI::CCmdUI;
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool) override {}
    void SetText(const QString&) override {}
    bool enabled = true;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    bool HandlesCommand(int id) const { return FindCommand(id) || FindRange(id); }
    // True when this target has a handler for the id (and ran it).
    bool RunCommand(int id);
    // True when this target has an update handler for the item's id (and ran it).
    bool RunUpdate(CCmdUI& ui);

protected:
    void OnCommand(int id, std::function<void()> handler);
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdateCommandUI(int id, std::function<void(CCmdUI&)> handler);

private:
    struct RangeHandler {
        int first;
        int last;
        std::function<void(int)> handler;
    };
    const std::function<void()>* FindCommand(int id) const;
    const RangeHandler* FindRange(int id) const;

    std::map<int, std::function<void()>> commands_;
    std::vector<RangeHandler> ranges_;
    std::map<int, std::function<void(CCmdUI&)>> updates_;
};

// One pass through the targets in routing order; null entries are skipped.
class CommandRoute {
public:
    explicit CommandRoute(std::vector<CCmdTarget*> targets) : targets_(std::move(targets)) {}

    // Runs the item's update handler; an item without one is available exactly
    // when some target handles its command.
    void Update(CCmdUI& ui) const;
    // Runs the command unless its update handler makes it unavailable. Returns
    // true when a handler ran.
    bool Execute(int id) const;

private:
    std::vector<CCmdTarget*> targets_;
};

}  // namespace rpn::shell
