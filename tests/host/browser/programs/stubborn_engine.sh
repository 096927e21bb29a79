#!/bin/sh
# The engine behind a shell that does not end when asked to, so that the engine and its helpers have to be killed.
trap '' TERM
chromium "$@"
