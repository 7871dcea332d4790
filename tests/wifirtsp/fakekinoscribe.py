#!/usr/bin/env python3
# Fake screen recorder for the control server's tests. Installed as Kinoscribe/Kinoscribe in a
# test folder; each start appends its arguments and KINOSCRIBE_PORT to "argv.txt", every byte
# it receives to "received.bin", what happens to "events.txt", and plays the steps of the file
# "scenario" beside it, one a line:
#   connect | send TEXT | sendsplit TEXT | raw HEX | await N | second | readall | sleep MS
#   part | partfrom PATH | exit | crash | hang | stubborn | stderr TEXT
# TEXT may hold {file} (the first argument). "sendsplit" writes the frame in three pieces with
# pauses between them; "await N" reads until N bytes have come in all; "second" opens another
# connection and notes whether the program closes it; "hang" waits until terminated (noted);
# "stubborn" ignores terminate requests, so the recorder must be killed; "part" writes the
# unfinished recording under the recorder's hidden temporary name beside the first argument
# (a few bytes that hold no picture; "partfrom" writes the bytes of the file PATH there instead);
# "crash" ends the recorder with SIGKILL; "stderr" writes a line there.
import os
import signal
import socket
import sys
import time

here = os.path.dirname(os.path.abspath(sys.argv[0]))


def note(name, data):
    with open(os.path.join(here, name), 'ab') as f:
        f.write(data)
        f.flush()


def event(text):
    note('events.txt', (text + '\n').encode())


def frame(payload):
    length = str(len(payload) + 7).encode()
    return b'KVPL' + length + b'\0' * (4 - len(length)) + payload + b'END'


def on_term(signum, stack):
    event('terminated')
    sys.exit(0)


signal.signal(signal.SIGTERM, on_term)
port = int(os.environ.get('KINOSCRIBE_PORT', '308'))
note('argv.txt', ('\t'.join(sys.argv[1:] + ['port=%d' % port]) + '\n').encode())
steps = open(os.path.join(here, 'scenario'), encoding='utf-8').read().splitlines()
sock = None
received = 0


def receive(limit=None):
    global received
    data = sock.recv(65536)
    if data:
        received += len(data)
        note('received.bin', data)
    return data


for step in steps:
    word, _, rest = step.partition(' ')
    rest = rest.replace('{file}', sys.argv[1] if len(sys.argv) > 1 else '')
    if word == 'connect':
        sock = socket.create_connection(('127.0.0.1', port))
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        event('connected')
    elif word == 'send':
        sock.sendall(frame(rest.encode()))
    elif word == 'sendsplit':
        data = frame(rest.encode())
        for piece in (data[:2], data[2:9], data[9:]):
            sock.sendall(piece)
            time.sleep(0.15)
    elif word == 'raw':
        sock.sendall(bytes.fromhex(rest))
    elif word == 'await':
        while received < int(rest):
            if not receive():
                event('closed early')
                break
    elif word == 'readall':
        while receive():
            pass
        event('closed')
    elif word == 'second':
        other = socket.create_connection(('127.0.0.1', port))
        other.settimeout(20)
        try:
            data = other.recv(100)
            event('second closed' if not data else 'second got data')
        except ConnectionResetError:
            event('second closed')
        except socket.timeout:
            event('second open')
        other.close()
    elif word in ('part', 'partfrom'):
        folder, name = os.path.split(sys.argv[1])
        data = b'\0\0\0\x20ftypisom'
        if word == 'partfrom':
            with open(rest, 'rb') as source:
                data = source.read()
        with open(os.path.join(folder, '.%s.%d.part' % (name, os.getpid())), 'wb') as f:
            f.write(data)
        event('part')
    elif word == 'stderr':
        sys.stderr.buffer.write((rest + '\n').encode('utf-8'))  # UTF-8, as the recorder writes
        sys.stderr.buffer.flush()
    elif word == 'sleep':
        time.sleep(int(rest) / 1000.0)
    elif word == 'exit':
        break
    elif word == 'crash':
        event('crash')
        os.kill(os.getpid(), signal.SIGKILL)
    elif word == 'hang':
        while True:
            time.sleep(1)
    elif word == 'stubborn':
        signal.signal(signal.SIGTERM, lambda s, f: event('ignored terminate'))
        while True:
            time.sleep(1)
if sock:
    sock.close()
event('exit')
