#pragma once
// Processes that only spin, at normal priority, while a BusyMachine lives: the load of a bridge
// PC that shares its processors with radar and conning programs. Linux shares the processors
// among sessions before it shares them among their threads (the scheduler's autogroups, on by
// default), so where the spinners run decides how much a frame of the benchmark gets:
//   BusySessions::Ours      children in the benchmark's own session, one group with its threads;
//   BusySessions::OneApart  all in one session of their own, as another program started apart
//                           from the chart program runs;
//   BusySessions::EachApart each in a session of its own, as that many programs started apart.
// The spinners end with the BusyMachine, and with the benchmark if it dies first.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace korvan::bench {

enum class BusySessions { Ours, OneApart, EachApart };

class BusyMachine {
public:
    BusyMachine(long processes, BusySessions sessions)
    {
        if (sessions == BusySessions::OneApart) {
            // A leader in a session of its own, whose children are the spinners.
            const pid_t leader = fork();
            if (leader == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                setsid();
                sigset_t end;  // held until it is waited for below
                sigemptyset(&end);
                sigaddset(&end, SIGTERM);
                sigprocmask(SIG_BLOCK, &end, nullptr);
                const std::vector<pid_t> spinners = forkSpinners(processes, false);
                int signal = 0;
                sigwait(&end, &signal);
                stop(spinners);
                _exit(0);
            }
            if (leader > 0) leader_ = leader;
        } else {
            spinners_ = forkSpinners(processes, sessions == BusySessions::EachApart);
        }
        // The load average follows the spinning within a minute; the frames do not wait for it.
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    ~BusyMachine()
    {
        stop(spinners_);
        if (leader_ > 0) {
            kill(leader_, SIGTERM);
            waitpid(leader_, nullptr, 0);
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    static std::vector<pid_t> forkSpinners(long processes, bool sessionEach)
    {
        std::vector<pid_t> spinners;
        for (long n = 0; n < processes; ++n) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (sessionEach) setsid();
                volatile uint64_t spin = 0;
                while (true) spin = spin + 1;
            }
            if (child > 0) spinners.push_back(child);
        }
        return spinners;
    }
    static void stop(const std::vector<pid_t>& spinners)
    {
        for (const pid_t child : spinners) kill(child, SIGKILL);
        for (const pid_t child : spinners) waitpid(child, nullptr, 0);
    }

    std::vector<pid_t> spinners_;
    pid_t leader_ = 0;
};

}  // namespace korvan::bench
