/*
 * Keeps each target's tables from command ids to handlers and walks a list of targets to find one
 * that answers. Execute first asks Update, through a probe, whether the command is available, and
 * only then offers it to the targets in order.
 */
#include "shell/framework/command_target.h"

namespace rpn::shell {

void CCmdTarget::OnCommand(int id, std::function<void()> handler) {
    commands_[id] = std::move(handler);
}

void CCmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
    ranges_.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUI(int id, std::function<void(CCmdUI&)> handler) {
    updates_[id] = std::move(handler);
}

const std::function<void()>* CCmdTarget::FindCommand(int id) const {
    auto it = commands_.find(id);
    if (it != commands_.end()) return &it->second;
    return nullptr;
}

const CCmdTarget::RangeHandler* CCmdTarget::FindRange(int id) const {
    // Ranges are tried in the order they were added and both ends count: with 10 to 20 added
    // before 15 to 30, id 20 goes to the first.
    for (const RangeHandler& range : ranges_) {
        if (range.first <= id && id <= range.last) return &range;
    }
    return nullptr;
}

bool CCmdTarget::RunCommand(int id) {
    // A handler for the exact id wins over a range that contains it.
    if (const auto* handler = FindCommand(id)) {
        (*handler)();
        return true;
    }
    if (const RangeHandler* range = FindRange(id)) {
        range->handler(id);
        return true;
    }
    return false;
}

bool CCmdTarget::RunUpdate(CCmdUI& ui) {
    auto it = updates_.find(ui.Id());
    if (it == updates_.end()) return false;
    it->second(ui);
    return true;
}

void CommandRoute::Update(CCmdUI& ui) const {
    for (CCmdTarget* target : targets_) {
        if (target && target->RunUpdate(ui)) return;
    }
    bool handled = false;
    for (CCmdTarget* target : targets_) {
        if (target && target->HandlesCommand(ui.Id())) handled = true;
    }
    ui.Enable(handled);
}

bool CommandRoute::Execute(int id) const {
    // The probe starts enabled, so an update handler that never calls Enable leaves the command
    // runnable.
    CTestCmdUI probe(id);
    Update(probe);
    if (!probe.enabled) return false;
    for (CCmdTarget* target : targets_) {
        if (target && target->RunCommand(id)) return true;
    }
    return false;
}

}  // namespace rpn::shell
