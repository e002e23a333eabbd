#!/usr/bin/env python3
"""The interactive calculator driven through a pseudo-terminal, as a user at a terminal drives
it: a formula, ans, an error, Ctrl-C during a long calculation and at the prompt, help, quit;
and Ctrl-D leaving. The history goes to a temporary data folder.

  check_interactive.py ORVANDEL_TOOL
"""
import os
import pty
import select
import signal
import sys
import tempfile
import time


class Session:
    def __init__(self, tool, args, data):
        env = dict(os.environ, XDG_DATA_HOME=data, LANG="C", LC_ALL="", LC_MESSAGES="",
                   TERM="dumb", HOME=data)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(tool, [tool] + args, env)
        self.seen = b""
        self.everything = b""
        self.sent = ""

    def expect(self, text, timeout=20.0):
        """Reads until text has appeared after what was expected before."""
        end = time.time() + timeout
        while text.encode() not in self.seen:
            left = end - time.time()
            if left <= 0:
                raise AssertionError("no %r after sending %r; output %r" %
                                     (text, self.sent, self.everything[-300:]))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError("ended before %r after sending %r; output %r" %
                                         (text, self.sent, self.everything[-300:]))
                self.seen += chunk
                self.everything += chunk
        self.seen = self.seen[self.seen.index(text.encode()) + len(text):]

    def send(self, text):
        # As a user types: not before the line editor has taken the terminal over.
        time.sleep(0.1)
        self.sent = text
        os.write(self.fd, text.encode())

    def status(self, timeout=20.0):
        end = time.time() + timeout
        while time.time() < end:
            try:
                ready, _, _ = select.select([self.fd], [], [], 0.1)
                if ready:
                    os.read(self.fd, 4096)
            except OSError:
                pass
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError("the tool did not end after %r" % self.sent)


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        s = Session(tool, [], data)
        s.expect("> ")
        s.send("6*7\r")
        s.expect("42")
        s.expect("> ")
        s.send("ans+1\r")
        s.expect("43")
        s.expect("> ")
        s.send("1/0\r")
        s.expect("Error in mathematical formula")
        s.expect("> ")
        # many seconds without an end of its own
        s.send("gcd(1e999999999;6)\r")
        time.sleep(1.0)
        s.send("\x03")
        s.expect("stopped")
        s.expect("> ")
        s.send("ans*2\r")  # ans is still the last result
        s.expect("86")
        s.expect("> ")
        s.send("12+")  # Ctrl-C at the prompt drops the line typed
        s.send("\x03")
        s.expect("> ")
        s.send("5\r")
        s.expect("5")
        s.expect("> ")
        s.send("help\r")
        s.expect("ans is the previous result")
        s.expect("> ")
        s.send("quit\r")
        code = s.status()
        assert code == 0, "quit: exit %d" % code
        history = os.path.join(data, "orvandel", "history")
        assert os.path.exists(history), "no history in " + history
        with open(history, "rb") as f:
            saved = f.read()
        assert b"6*7" in saved, saved

        # Ctrl-D at an empty line leaves; the history of the last session is there.
        s = Session(tool, ["calc", "--digits", "5"], data)
        s.expect("> ")
        s.send("1/3\r")
        s.expect("0.33333")
        s.expect("> ")
        s.send("\x04")
        code = s.status()
        assert code == 0, "Ctrl-D: exit %d" % code
    print("interactive calculator checks passed")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print("FAIL:", e)
        sys.exit(1)
