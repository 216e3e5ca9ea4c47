#pragma once
// The program's composition root: every connection between the layers is made here, one
// function per start-up stage, in the order the start-up runs them:
//
//   1. ConnectForProgramEntry   the program entry, before any window: the windows the core
//                               needs (operator messages, the splash window's status line).
//
// After each stage the root asks every layer that stage needs which of its needs are still
// unconnected, logs each by name and keeps the list (MissingConnections), which the
// composition-root test requires to be empty.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::mainwindow {

// Stage 1: before any window exists.
void ConnectForProgramEntry();

// The names of the needs found unconnected by the last check of each stage, each as
// "<stage>: <need>"; empty when every stage so far connected all it needs.
const std::vector<std::string>& MissingConnections();

// Logs and records what `missing` names for `stage`, replacing what that stage recorded before.
void RequireConnected(std::string_view stage, const std::vector<std::string_view>& missing);

}  // namespace korvan::mainwindow
