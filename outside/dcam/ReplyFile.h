#pragma once
// Reply files: a zip archive of the status document "Response.xml" (the request document with
// the data centre's progress, state and error) and the files the data centre delivers, every
// entry under a bare file name. A reply is unpacked into a staging folder of the control; the
// delivered files leave it only for the folder the program names.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <QString>

#include "platform/win/Com.h"

namespace korvan::dcam {

using win::HRESULT;

// Largest reply the control takes, packed and unpacked.
inline constexpr std::uint64_t kMaxReplyBytes = 64ull << 20;
// The status document's entry name.
inline constexpr const char* kStatusEntry = "Response.xml";

// Unpacks `replyFile` into `staging`. The staging folder changes only when the whole reply is
// good: a zip within kMaxReplyBytes, every entry a bare file name, with a status document.
// S_OK, or a failure code with its text as the error info.
HRESULT UnpackReply(const std::filesystem::path& replyFile, const std::filesystem::path& staging);

// The status document of the staged reply; empty when none is staged.
QString StagedStatus(const std::filesystem::path& staging);

// The delivered files of the staged reply (every file but the status document), by name.
std::vector<std::string> StagedFiles(const std::filesystem::path& staging);

// Moves the staged file `name` into `folder` (created when missing), replacing a file of that
// name there. False with `error` when it cannot.
bool DeliverStagedFile(const std::filesystem::path& staging, const std::string& name,
                       const std::filesystem::path& folder, std::string& error);

}  // namespace korvan::dcam
