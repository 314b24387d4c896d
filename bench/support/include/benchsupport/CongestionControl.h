#pragma once
// The TCP congestion control of a bench's loopback connections. With BBR each
// connection paces its sends after its own history, so of two sides of a
// pair one may wait on its pacing timer while the other does not, and the
// pair's ratio shows the pacing, not the code. A bench that compares loopback
// TCP connections sets one without pacing for its whole run.
#include <string>
#include <vector>

namespace benchsupport {

// Whether a listing in the form of /proc/net/dev names loopback and no other interface.
bool OnlyLoopbackListed(const std::string& listing);

// Whether this process's network namespace has no interface but loopback: one
// made for the run (scripts/netns-exec), never the host's.
bool LoopbackOnlyNamespace();

// Sets the network namespace's TCP congestion control to the first of
// `wanted` the kernel takes, only in a namespace of the run's own (elsewhere
// it changes nothing). Returns the one in use.
std::string UseCongestionControl(const std::vector<std::string>& wanted);

// The run's congestion control: the one LOTQR_BENCH_CONGESTION names, else one
// that does not pace (cubic, else reno: a namespace other than the host's may
// set only the host's allowed ones, tcp_allowed_congestion_control). Call it before any socket exists and
// before starting child processes: a connection keeps the one it was made
// with, and children share the namespace's setting. Returns the one in use.
std::string UseRunCongestionControl();

} // namespace benchsupport
