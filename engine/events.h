// What happened, as text lines for the headless driver's `print events`: messages, host
// messages, opened links, sounds and log lines, in order. Off (nothing kept) unless the driver
// switches it on.
#pragma once

#include <string>
#include <vector>

namespace engine {

class EventLog {
public:
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    void record(std::string line);
    // The lines since the last take, oldest first; the log is empty afterwards.
    std::vector<std::string> take();

private:
    bool recording_ = false;
    std::vector<std::string> lines_;
};

EventLog& events();

}  // namespace engine
