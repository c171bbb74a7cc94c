// The three kinds of action the game runs: a linear move, a call and a sequence of actions.
#include "engine/action.h"

#include "engine/node.h"
#include "engine/node_internals.h"

namespace engine {

namespace {

class MoveTo final : public Action {
public:
    // Only the end point is known here; the starting point is read in start(), so a move built
    // early still sets off from where the node is when its turn comes.
    MoveTo(float duration, Vec2 to) : duration_(duration), to_(to) {}

    void start(Node* target) override {
        Action::start(target);
        from_ = target->getPosition();
        elapsed_ = 0;
        done_ = false;
    }

    // Interpolates from the fixed starting point rather than adding up small shifts, so rounding
    // does not build up. With duration 0.2 and two steps of 0.15, the first puts the node at 0.75
    // of the way and returns 0, and the second lands exactly on to_ and returns 0.1.
    float step(float dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        // The tolerance ends a move whose summed frame times fall a hair short of the duration;
        // the leftover is then negative and is returned as 0. A duration of 0 also ends here,
        // before the division below.
        if (elapsed_ + kTimeEpsilon >= duration_) {
            done_ = true;
            target_->setPosition(to_);
            double left = elapsed_ - duration_;
            return left > 0 ? static_cast<float>(left) : 0.f;
        }
        double t = elapsed_ / duration_;
        target_->setPosition(from_ + (to_ - from_) * static_cast<float>(t));
        return 0;
    }

    bool isDone() const override { return done_; }

private:
    float duration_;
    Vec2 to_;
    Vec2 from_;
    double elapsed_ = 0;
    bool done_ = false;
};

class CallFunc final : public Action {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

    float step(float dt) override {
        if (done_) return dt;
        // Set before the call, so a step re-entered from fn_ returns at once instead of calling it
        // twice.
        done_ = true;
        if (fn_) fn_();
        return dt;
    }

    bool isDone() const override { return done_; }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {
        // step() dereferences entries unchecked, so nulls go now. An empty sequence is done from
        // the outset and hands back all of dt.
        std::erase(actions_, nullptr);
    }

    void start(Node* target) override {
        Action::start(target);
        current_ = 0;
        startedCurrent_ = false;
    }

    float step(float dt) override {
        float left = dt;
        // Read before any action runs, to be compared after each one that finishes with others
        // still to come.
        const unsigned generation = NodeInternals::actionGeneration(*target_);
        while (current_ < actions_.size()) {
            Action& a = *actions_[current_];
            if (!startedCurrent_) {
                // Started only when reached, so a second move begins where the first one left the
                // node.
                a.start(target_);
                startedCurrent_ = true;
            }
            left = a.step(left);
            if (!a.isDone()) return 0;
            ++current_;
            startedCurrent_ = false;
            // A call that stopped the node's actions, or destroyed the node, ends the sequence.
            if (current_ < actions_.size() && NodeInternals::actionsInterrupted(*target_, generation)) {
                // Makes isDone() true without running the rest, and the 0 returned gives an
                // enclosing sequence no time to pass on.
                current_ = actions_.size();
                return 0;
            }
        }
        return left;
    }

    bool isDone() const override { return current_ >= actions_.size(); }

private:
    std::vector<std::unique_ptr<Action>> actions_;
    std::size_t current_ = 0;
    bool startedCurrent_ = false;
};

}  // namespace

std::unique_ptr<Action> moveTo(float duration, Vec2 to) { return std::make_unique<MoveTo>(duration, to); }

std::unique_ptr<Action> callFunc(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }

std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

}  // namespace engine
