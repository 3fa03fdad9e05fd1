"""What the serve tools share: the framed link of `lumidoc --serve`, its
CRAM-MD5 login, and a served program over a fresh user folder."""
import base64
import hmac
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile

REPORT_MARKS = (b"WARNING: ThreadSanitizer", b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer",
                b"ERROR: UndefinedBehaviorSanitizer", b"runtime error:")


def send(sock, data):
    sock.sendall(struct.pack(">I", 0x80000000 | len(data)) + data)


def recv_exact(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def recv_message(sock):
    blocks = []
    while True:
        (header,) = struct.unpack(">I", recv_exact(sock, 4))
        blocks.append(recv_exact(sock, header & 0x7FFFFFFF))
        if header & 0x80000000:
            return b"".join(blocks)


def login(sock, user, password):
    """The CRAM-MD5 login (the only one the server takes by default);
    raises ConnectionError when the server closes instead."""
    if recv_message(sock) != b"username:":
        raise ConnectionError("no login prompt")
    send(sock, user.encode())
    if recv_message(sock) != b"AUTHENTICATE CRAM-MD5.":
        raise ConnectionError("no CRAM-MD5 offer")
    send(sock, b"AUTHENTICATE CRAM-MD5 OK.")
    challenge = b""
    while not challenge:
        challenge = recv_message(sock)
    digest = hmac.new(password.encode(), base64.b64decode(challenge), "md5").hexdigest()
    send(sock, base64.b64encode(f"{user} {digest}".encode()))
    text = b""
    while b"Ctl server is ready." not in text:
        text += recv_message(sock)
    return sock


class ServedProgram:
    """`lumidoc --serve` on a free port over a fresh user folder holding one
    account (more `[Network]` lines in network, e.g. "RemoteAdmin=1\n");
    `stop` ends it with SIGTERM and reads its stderr."""

    def __init__(self, program, user, password, prefix, network=""):
        self.home = tempfile.mkdtemp(prefix=prefix)
        os.makedirs(os.path.join(self.home, "BACKUP"))
        with open(os.path.join(self.home, "BACKUP", "CONFIG.INI"), "w") as ini:
            ini.write("[Header]\nCompany=QUENTARA\nModel=UNKNOWN_MODEL\nSerial=TEMP01\nVersion=1.07\n"
                      f"[Network]\nUsername={user}\nPassword={password}\n{network}")
        self.program = program
        self.log_path = os.path.join(self.home, "stderr.log")
        self.log = open(self.log_path, "wb")
        self.launch()

    def launch(self):
        env = dict(os.environ, LUMIDOC_HOME=self.home, XDG_DOCUMENTS_DIR=self.home)
        self.server = subprocess.Popen([self.program, "--serve", "--port", "0"], stdout=subprocess.PIPE,
                                       stderr=self.log, env=env)
        line = self.server.stdout.readline().decode()
        self.port = int(line.rsplit(":", 1)[1]) if ":" in line else None

    def alive(self):
        return self.server.poll() is None

    def end(self):
        """The program ended with SIGTERM (killed when it does not end); its exit status."""
        try:
            if self.alive():
                self.server.send_signal(signal.SIGTERM)
                return self.server.wait(timeout=120)
            return self.server.returncode
        finally:
            if self.alive():
                self.server.kill()
                self.server.wait()

    def restart(self):
        """The program ended and started again on the same user folder, as
        the instrument is switched off and on; the exit status of the first."""
        status = self.end()
        self.launch()
        return status

    def stop(self):
        """(exit status, stderr bytes, sanitizer report marks found)."""
        try:
            status = self.end()
        finally:
            self.log.close()
        with open(self.log_path, "rb") as errors:
            text = errors.read()
        shutil.rmtree(self.home, ignore_errors=True)
        return status, text, [mark.decode() for mark in REPORT_MARKS if mark in text]
