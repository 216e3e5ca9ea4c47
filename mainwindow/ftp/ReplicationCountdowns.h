#pragma once
// The countdowns of the route replication to the partner station, counted in runs of the main
// window's ten-second tick: one for the routes marked for the partner, one for the LST copy of
// the route in hand (which then goes to the partner too). Every route change starts one of
// them with its own delay; a start never puts off a run already due sooner, so that a long
// delay (a new index line's) cannot hold back a route changed just before. Main thread only.

namespace korvan::mainwindow {

class TenSecondCountdown {
public:
    // Runs `runs` ticks from now, unless it ends sooner already; 0 or below changes nothing.
    void Start(int runs)
    {
        if (runs > 0 && (runs_ == 0 || runs < runs_)) runs_ = runs;
    }
    int Runs() const { return runs_; }
    bool Running() const { return runs_ > 0; }
    // One tick: true when the countdown ends with it.
    bool CountDown() { return runs_ > 0 && --runs_ == 0; }

private:
    int runs_ = 0;
};

struct ReplicationCountdowns {
    // At its end the routes marked 27 go to the partner station; held while an upload runs.
    TenSecondCountdown ReplicationCountdown;
    // At its end the route in hand is written as its LST copy and sent to the partner station.
    TenSecondCountdown RouteExportCountdown;
};

}  // namespace korvan::mainwindow
