// What both sides of the side-by-side comparison do with the generated window, so that they
// differ only in how they load and switch.
//   PEER LABELS ENTRIES load            loads the dictionary (and the labels), then ends
//   PEER LABELS ENTRIES hidden REPEATS  ... then switches de, fr, zn, de, ... REPEATS times
//   PEER LABELS ENTRIES shown REPEATS   ... the same with the window shown, each switch repainted
//   PEER LABELS ENTRIES startup         shows the window and runs until closed (for
//                                       time_to_window)
// hidden and shown print the median time of one switch in microseconds. BenchLoad and
// BenchSwitch are what callgrind's --toggle-collect counts.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

struct TPeer {
    // Loads what the window needs before it can be shown, for `labels` and `entries`.
    std::function<void()> load;
    // Makes the window (after load) and returns it, not shown yet.
    std::function<QWidget*()> window;
    // Switches every text to `language` ("de", "fr" or "zn").
    std::function<void(const std::string& language)> switchTo;
    // Releases the window and what load made, while the application still exists.
    std::function<void()> release;
};

int RunPeer(int argc, char** argv, const std::function<TPeer(int labels, int entries)>& make);
