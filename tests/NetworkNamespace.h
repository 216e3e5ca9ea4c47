#pragma once
// Tests that need addresses or fixed ports of their own run in a network namespace of their own:
// the test program starts itself again under "unshare -rn" (as the same user, with a fresh
// network stack) for the one test, and the outer run reports what the inner run found.

#include <QStringList>

#include <string>

namespace korvan::test {

// Every test program runs in a network namespace of its own, with only loopback in it, brought
// up: the fixed ports of the programs it starts are its own, so that test programs run side by
// side, and nothing it sends can leave the machine. Called first in main, before any thread:
// unshare(CLONE_NEWNET) where the program may (root, or root of a user namespace as under
// tools/test.sh), else the program again under "unshare -rn"; where neither works, it runs on
// the machine's network and says so. The network guard then guards it in that namespace.
void EnterNetworkNamespaceOfItsOwn(char** argv);

// Runs `program` with `args`; true when it ended normally with exit code 0 within 10 s.
bool RunTool(const QString& program, const QStringList& args);

// In the outer run: runs the tests named by `gtestFilter` again inside a new network
// namespace, records the inner run's failure (or a skip where namespaces are refused) and
// returns false: the test returns. In the inner run: brings the loopback interface up (a skip
// where it cannot) and returns true: the test goes on there.
bool InOwnNetworkNamespace(const std::string& gtestFilter, int timeoutMs = 120000);

}  // namespace korvan::test
