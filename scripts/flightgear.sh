# FlightGear for the run command and the test command: where fgfs is, and a
# headless start with the c172p in the air near an airport, sending its
# frames to the adapter fglink. Sourced by run.sh and test.sh.

kx_fgfs() {
  if [ -x /usr/games/fgfs ]; then echo /usr/games/fgfs; else command -v fgfs; fi
}

# The options of every start (the system test uses the same): the c172p at
# 3000 ft near KSFO, and everything switched off that costs time and is not
# needed here (sound, AI traffic and the carrier of the default AI scenario,
# the c172p's handheld GPS script, random objects, weather fetch, scenery
# download, clouds, shaders, a small window).
kx_fg_options() { # frame_port property_port
  echo "--data=$PWD/data/fglink --aircraft=c172p --airport=KSFO --altitude=3000 --heading=280 --vc=95 --in-air" \
    "--disable-sound --disable-ai-traffic --prop:/sim/ai/scenario=none --prop:/nasal/garmin196/enabled=false" \
    "--disable-random-objects --disable-random-buildings" \
    "--disable-real-weather-fetch --disable-terrasync --disable-clouds --disable-splash-screen --timeofday=noon" \
    "--geometry=320x240 --prop:/sim/rendering/shaders/quality-level=0 --prop:/controls/flight/flaps=0" \
    "--generic=socket,out,20,127.0.0.1,$1,udp,kordexfg --telnet=socket,bi,20,127.0.0.1,$2,tcp"
}

# Starts FlightGear in a process group of its own under a time limit
# (seconds), on a virtual screen, or in a window of the display when
# KX_FG_WINDOW is set; FG_HOME is the given folder. Prints the group's id
# (kill -- -ID ends all of it). xvfb-run looks for a free display from its
# own number on, away from the 99 where the other virtual screens start.
kx_fg_start() { # home frame_port property_port log seconds
  mkdir -p "$1"
  rm -f "$1/fgfs_lock.pid"
  local screen=(xvfb-run -a -n $((1000 + $$ % 4000)) -s "-screen 0 640x480x24")
  [ -n "${KX_FG_WINDOW:-}" ] && screen=()
  # shellcheck disable=SC2046
  FG_HOME="$1" setsid timeout -s KILL "$5" dbus-run-session -- "${screen[@]}" \
    "$(kx_fgfs)" $(kx_fg_options "$2" "$3") > "$4" 2>&1 &
  echo $!
}

# Waits until FlightGear's property server answers (its start is done);
# given the group kx_fg_start printed, no longer than FlightGear runs.
kx_fg_wait() { # property_port seconds [group]
  local i
  for i in $(seq "$2"); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2> /dev/null; then return 0; fi
    # The group's first process, not the group: right after kx_fg_start
    # the process may not have made its group yet, and the wait gave up at
    # once, so the test suite did not wait for the navigation cache.
    if [ -n "${3:-}" ] && ! kill -0 "$3" 2> /dev/null; then return 1; fi
    sleep 1
  done
  return 1
}

# One property's value, read through the property server ("" when it does
# not answer within ten seconds).
kx_fg_get() { # property_port path
  (exec 3<> "/dev/tcp/127.0.0.1/$1" &&
    printf 'data\r\nget %s\r\n' "$2" >&3 && IFS= read -r -t 10 value <&3 && printf '%s' "${value%$'\r'}") 2> /dev/null ||
    true
}

# Waits until a property is `value` (a number within 0.01 of it, or the same
# text), for at most the given seconds.
kx_fg_until() { # property_port path value seconds
  local i v
  for i in $(seq "$4"); do
    v=$(kx_fg_get "$1" "$2")
    if [ "$v" = "$3" ] || awk -v a="$v" -v b="$3" 'BEGIN { exit !(a != "" && (a - b) ^ 2 < 0.0001) }'; then
      return 0
    fi
    sleep 1
  done
  return 1
}

# The c172p starts in the air with its own start-up: its state manager sets
# carburettor heat on, throttle 0.2 and the starter, starts the engine, and
# five seconds later sets throttle 0.75 and full flaps. Settings sent before
# that are undone by it, so this waits for it (at most a minute), then sends
# flaps up, heat off, cruise power, mixture rich and both magnetos, again
# until FlightGear reads them back. Then waits for the flaps to be up and the
# engine at cruise RPM; an engine that is not there is started again as a
# pilot would in the air (mixture rich, both magnetos, the starter held until
# it runs), up to three times, so that what follows sees steady flight.
# Fails with what did not take.
kx_fg_cruise() { # property_port
  kx_fg_until "$1" /sim/signals/fdm-initialized true 300 || { echo "the flight model did not start"; return 1; }
  kx_fg_until "$1" /controls/engines/current-engine/throttle 0.75 60 ||
    echo "the c172p's own start-up was not seen; sending the cruise settings all the same"
  local ok
  for _ in $(seq 30); do
    (exec 3<> "/dev/tcp/127.0.0.1/$1" &&
      printf 'data\r\nset /controls/flight/flaps 0\r\nset /controls/engines/current-engine/carb-heat 0\r\nset /controls/engines/current-engine/throttle 0.8\r\nset /controls/engines/current-engine/mixture 1\r\nset /controls/switches/magnetos 3\r\n' >&3) 2> /dev/null || true
    ok=1
    kx_fg_until "$1" /controls/flight/flaps 0 2 || ok=""
    kx_fg_until "$1" /controls/engines/current-engine/carb-heat 0 2 || ok=""
    kx_fg_until "$1" /controls/engines/current-engine/throttle 0.8 2 || ok=""
    kx_fg_until "$1" /controls/engines/current-engine/mixture 1 2 || ok=""
    [ -n "$ok" ] && break
  done
  [ -n "$ok" ] || { echo "FlightGear did not take the cruise settings"; return 1; }
  kx_fg_until "$1" /surface-positions/flap-pos-norm 0 60 || { echo "the flaps did not come up"; return 1; }
  local rpm start
  for start in 0 1 2 3; do
    if [ "$start" -gt 0 ]; then
      echo "the engine is not at cruise RPM (${rpm:-no answer}): starting it again ($start of 3)"
      (exec 3<> "/dev/tcp/127.0.0.1/$1" &&
        printf 'data\r\nset /controls/engines/current-engine/mixture 1\r\nset /controls/switches/magnetos 3\r\nset /controls/engines/current-engine/throttle 0.8\r\nset /controls/switches/starter true\r\n' >&3) 2> /dev/null || true
      for _ in $(seq 15); do
        rpm=$(kx_fg_get "$1" /engines/engine/rpm)
        awk -v r="$rpm" 'BEGIN { exit !(r + 0 > 1000) }' && break
        sleep 1
      done
      (exec 3<> "/dev/tcp/127.0.0.1/$1" && printf 'data\r\nset /controls/switches/starter false\r\n' >&3) 2> /dev/null || true
    fi
    for _ in $(seq 60); do
      rpm=$(kx_fg_get "$1" /engines/engine/rpm)
      awk -v r="$rpm" 'BEGIN { exit !(r + 0 > 2000) }' && return 0
      sleep 1
    done
  done
  echo "the engine did not reach cruise RPM (${rpm:-no answer})"
  return 1
}

# Flies the c172p in cruise as a pilot does once its start-up is over: wings
# level and neither climb nor sink, on the yoke, the forces trimmed out as it
# goes (the aileron and elevator trim take over what the yoke holds), at the
# throttle set. Nobody else flies the c172p in the run command (the server's
# autopilot is not engaged), and left alone it spirals off into a left bank.
# A FlightGear that stops answering for a while (a busy machine stalls it
# for seconds) is asked again on a fresh connection, so that no late answer
# stands in for a new one; the hold ends when it has not answered for a
# minute, or when it is ended. A line of what it read and set every few
# seconds goes to the log.
kx_fg_hold() { # property_port log
  local v x out last now line=0 ia="" ie="" ref=1 e a period=0.35 silent=$SECONDS
  while [ $((SECONDS - silent)) -lt 60 ]; do
    exec 3<&- 3>&-
    if ! exec 3<> "/dev/tcp/127.0.0.1/$1"; then
      sleep 1
      continue
    fi 2> /dev/null
    printf 'data\r\n' >&3 || continue
    if [ -z "$ia" ]; then
      printf 'get /controls/flight/aileron-trim\r\nget /controls/flight/elevator-trim\r\n' >&3 || continue
      if ! { IFS= read -r -t 10 ia <&3 && IFS= read -r -t 10 ie <&3; }; then
        ia=""
        continue
      fi
      ia=${ia%$'\r'} ie=${ie%$'\r'}
    fi
    last=$(date +%s.%N)
    while :; do
      printf 'get /orientation/roll-deg\r\nget /orientation/roll-rate-degps\r\nget /orientation/pitch-deg\r\nget /orientation/pitch-rate-degps\r\nget /velocities/vertical-speed-fps\r\nget /instrumentation/airspeed-indicator/indicated-speed-kt\r\n' >&3 || break
      v=()
      for _ in 1 2 3 4 5 6; do
        IFS= read -r -t 10 x <&3 || break
        v+=("${x%$'\r'}")
      done
      [ "${#v[@]}" -eq 6 ] || break
      silent=$SECONDS
      now=$(date +%s.%N)
      # Bank against the ailerons (positive rolls right); the pitch that
      # stops the climb or sink against the elevator (positive pitches
      # down), each damped by its rate. The trims take what the yoke holds,
      # slowly. A busy FlightGear answers seldom, and what is set then
      # stays on for longer: the yoke is moved less the longer its answers
      # take, or it would rock the wings. The pitch of level flight (ref)
      # is learnt from the climb or sink far more slowly than the trim
      # follows the pitch: learnt as fast, the two chased each other into a
      # swing of 1,000 fpm either way and 90 s a round on a busy machine,
      # where the yoke's share is small and the trim flies the pitch.
      out=$(awk -v r="${v[0]}" -v p="${v[1]}" -v th="${v[2]}" -v q="${v[3]}" -v vs="${v[4]}" -v ia="$ia" -v ie="$ie" \
        -v ref="$ref" -v per="$period" -v t0="$last" -v t1="$now" '
        function clamp(x, lo, hi) { return x < lo ? lo : (x > hi ? hi : x) }
        BEGIN {
          dt = clamp(t1 - t0, 0, 1)
          per = per + (dt - per) * 0.2
          g = clamp(0.35 / per, 0.15, 1)
          ia = clamp(ia - 0.003 * r * dt, -0.3, 0.3)
          a = clamp(g * (-0.012 * r - 0.006 * p), -0.3, 0.3)
          ref = clamp(ref - 0.008 * vs * dt, -4, 6)
          want = ref + clamp(-0.1 * vs, -3, 3)
          ie = clamp(ie + 0.002 * (th - want) * dt, -0.5, 0.5)
          e = clamp(g * (0.008 * (th - want) + 0.004 * q), -0.2, 0.2)
          printf "%.4f %.4f %.3f %.4f %.4f %.3f", ia, ie, ref, a, e, per
        }')
      read -r ia ie ref a e period <<< "$out"
      printf 'set /controls/flight/aileron-trim %s\r\nset /controls/flight/elevator-trim %s\r\nset /controls/flight/aileron %s\r\nset /controls/flight/elevator %s\r\n' \
        "$ia" "$ie" "$a" "$e" >&3 || break
      last=$now
      if [ $((line++ % 10)) -eq 0 ]; then
        printf '%s bank %.1f pitch %.1f vs %.0f fpm %.1f kt; aileron %s trim %s, elevator %s trim %s; %s s a step\n' \
          "$(date +%T)" "${v[0]}" "${v[2]}" "$(awk -v f="${v[4]}" 'BEGIN { print f * 60 }')" "${v[5]}" "$a" "$ia" "$e" "$ie" \
          "$period" >> "$2"
      fi
    done
    echo "$(date +%T) no answer from FlightGear: asking again" >> "$2"
  done
  echo "$(date +%T) FlightGear has not answered for a minute: the hold ends" >> "$2"
}

# FlightGear's bank (degrees, right positive), vertical speed (fpm) and
# indicated airspeed (kt) on one line, read together on a connection of
# their own; nothing when it does not answer within ten seconds.
kx_fg_flight() { # property_port
  (exec 3<> "/dev/tcp/127.0.0.1/$1" &&
    printf 'data\r\nget /orientation/roll-deg\r\nget /velocities/vertical-speed-fps\r\nget /instrumentation/airspeed-indicator/indicated-speed-kt\r\n' >&3 &&
    IFS= read -r -t 10 r <&3 && IFS= read -r -t 10 vs <&3 && IFS= read -r -t 10 kt <&3 &&
    awk -v r="${r%$'\r'}" -v vs="${vs%$'\r'}" -v kt="${kt%$'\r'}" 'BEGIN { printf "%.1f %.0f %.1f\n", r, vs * 60, kt }') 2> /dev/null ||
    true
}

# Whether two readings of kx_fg_flight (a second or more apart) are of
# steady flight: both within `bank` degrees of wings level and `vs` fpm of
# level flight, the speed moved by at most `kt` knots between them.
kx_fg_steady() { # first second bank vs kt
  awk -v a="$1" -v b="$2" -v bank="$3" -v vs="$4" -v kt="$5" 'BEGIN {
    if (split(a, x, " ") != 3 || split(b, y, " ") != 3) exit 1
    d = y[3] - x[3]
    exit !(x[1] ^ 2 <= bank ^ 2 && y[1] ^ 2 <= bank ^ 2 && x[2] ^ 2 <= vs ^ 2 && y[2] ^ 2 <= vs ^ 2 && d ^ 2 <= kt ^ 2)
  }'
}

# Waits (at most the given seconds) until FlightGear has flown steadily
# for fifteen seconds: within 3 degrees of wings level and 200 fpm of level
# flight, the speed moving less than half a knot a second (a slow swing in
# pitch passes through level flight for some seconds at each turn).
kx_fg_until_steady() { # property_port seconds
  local end=$((SECONDS + $2)) since="" last now
  last=$(kx_fg_flight "$1")
  while [ "$SECONDS" -lt "$end" ]; do
    sleep 1
    now=$(kx_fg_flight "$1")
    if kx_fg_steady "$last" "$now" 3 200 0.5; then
      [ -z "$since" ] && since=$SECONDS
      [ $((SECONDS - since)) -ge 15 ] && return 0
    else
      since=""
    fi
    last=$now
  done
  return 1
}
