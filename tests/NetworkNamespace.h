#pragma once
// Tests that need addresses or fixed ports of their own run in a network namespace of their own:
// the test program starts itself again under "unshare -rn" (as the same user, with a fresh
// network stack) for the one test, and the outer run reports what the inner run found.

#include <QStringList>

#include <string>

namespace korvan::test {

// Runs `program` with `args`; true when it ended normally with exit code 0 within 10 s.
bool RunTool(const QString& program, const QStringList& args);

// In the outer run: runs the tests named by `gtestFilter` again inside a new network
// namespace, records the inner run's failure (or a skip where namespaces are refused) and
// returns false: the test returns. In the inner run: brings the loopback interface up (a skip
// where it cannot) and returns true: the test goes on there.
bool InOwnNetworkNamespace(const std::string& gtestFilter, int timeoutMs = 120000);

}  // namespace korvan::test
