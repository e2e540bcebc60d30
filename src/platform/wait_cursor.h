#pragma once
// The sign of work: a command that makes the user wait longer than about half a second shows the wait cursor
// until it ends, as desktop programs do. The one command guard (runGuarded) marks the command's start and end;
// the work's own steps (reads and writes of record files, the pages of a printout) look at the clock and put
// the wait cursor up once half a second has gone. A question or message box takes it down while it is open.
//
//   WaitSign sign;       // the outermost one marks a command
//   ... stillWorking();  // from the work's steps: the wait cursor after half a second
class WaitSign {
 public:
  WaitSign();
  ~WaitSign();
  WaitSign(const WaitSign&) = delete;
  WaitSign& operator=(const WaitSign&) = delete;
};

// Puts the wait cursor up when the command in progress has run for half a second.
void stillWorking();

// While a box waits for the user, the wait cursor of the command that asks is down.
class WaitSignPaused {
 public:
  WaitSignPaused();
  ~WaitSignPaused();
  WaitSignPaused(const WaitSignPaused&) = delete;
  WaitSignPaused& operator=(const WaitSignPaused&) = delete;

 private:
  bool was_;
};
