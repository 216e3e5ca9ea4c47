#pragma once
// What the main thread sends to the TCP clients as sentences arrive: the heading to the output
// clients (port 2000) after each decoded heading, and the collected AIS sentences to the AIS
// forwarding clients (port 7000). Both take NetworkOutputLock around their sends, as the output
// cycle's conning step does, so no client ever gets parts of two sentences interleaved.

namespace korvan::sentences {

// "$EIHDT" with the heading of the own-ship values to every connected output client. Main thread.
void SendHeadingToClients();

// Every text of forwardingList, in order, with its checksum and CR LF, to every connected AIS
// forwarding client; then empties the list. A text goes out whole, whatever its length: it is
// what the decoder received. Main thread.
void ForwardSentencesToClients();

// Start-up: registers the conning step with the output cycle. The input readers call the two
// routines above themselves (HandleDecoderResult), once start-up is complete and while the
// respective client flag (TargetInputs) is set.
void RegisterConningOutput();

}  // namespace korvan::sentences
