#!/usr/bin/env bash
# A new user's first day with the real program, on a real X server under a window manager: journey.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
schema=$(realpath "$(dirname "$0")/../support/gpx-1.1.xsd")
source "$(dirname "$0")/desktop.sh"

log_in() {
    see_in_front CKuDlgLogin1
    type_into CKuDlgLogin1 User admin
    type_into CKuDlgLogin1 Key "$1"
    xdotool key Return
}

cd "$work"
start_desktop

echo "A login window that another program destroys ends the client as a cancelled login does"
start_client "$program" --sample
see_in_front CKuDlgLogin1
xdotool getactivewindow windowclose
expect_exit 0
start_client "$program" --sample

echo "Nothing opens for a wrong key"
log_in wrong
dismiss_message "password is wrong"
is_absent MainWindow Window || fail "the main window opened without a login"
log_in ""
see_in_front MainWindow "sample data"

echo "Add a recorder and edit it"
click MainWindow Tree "^North Depot"
choose Recorders "Add recorder"
see_in_front CKuDlgAddDvr
type_into CKuDlgAddDvr CarId "Bus 776"
type_into CKuDlgAddDvr DvrId MR1777
click CKuDlgAddDvr Ok
click MainWindow Tree "^Bus 776"
choose Recorders "Edit recorder"
see_in_front CKuDlgAddDvr
type_into CKuDlgAddDvr CarId "Bus 777"
xdotool key Return
see MainWindow Tree "^Bus 777"

echo "Search its black box and export the track"
click MainWindow Tab Playback
see MainWindow PlaybackVehicle "Bus 777"
click MainWindow SearchConfig
see_in_front KuDlgSearchBlackBoxConfig
click KuDlgSearchBlackBoxConfig Search
see MainWindow SearchResultsTree .
wait_until is_absent MainWindow ProgressPanel
click MainWindow ExportGPXFile
see_in_front QFileDialog
type_into QFileDialog fileNameEdit track.gpx
xdotool key Return
wait_until test -e "$work/track.gpx"
xmllint --noout --nonet --schema "$schema" "$work/track.gpx" || fail "the exported track is not GPX 1.1"
gpsbabel -t -i gpx -f "$work/track.gpx" -o unicsv -F "$work/track.csv"
(($(wc -l <"$work/track.csv") > 100)) || fail "the exported track has too few points"

echo "A file is replaced only after a question"
echo old >"$work/track.gpx"
click MainWindow ExportGPXFile
see_in_front QFileDialog
type_into QFileDialog fileNameEdit track.gpx
xdotool key Return
see "" qt_msgbox_label "track.gpx already exists" active
[ "$(<"$work/track.gpx")" = old ] || fail "the file was replaced without consent"
xdotool key alt+y
wait_until grep -q trkpt "$work/track.gpx"
xmllint --noout --nonet --schema "$schema" "$work/track.gpx" || fail "the replaced track is not GPX 1.1"

echo "Find the days with recordings, cut a clip, download a day and open another"
# The main window takes no clicks while a search keeps the user waiting.
searched() {
    see CKuDlgWait Window
    wait_until is_absent CKuDlgWait Window
}
today=$(date +%F)
year=${today%%-*}
click MainWindow Tab Recordings
searched
click MainWindow Tree "^Shuttle 31"
searched
see MainWindow Year "^$year\$"
click MainWindow "$today"
see MainWindow RecordingDay "^$today\$"
click MainWindow Tree "^Bus 101"
searched
see MainWindow YearMonth "^${today%-*}\$"
click MainWindow "$today"
see MainWindow RecordingDay "^$today\$"
type_into MainWindow StartTime 08:00:00
type_into MainWindow EndTime 08:02:30
see MainWindow ClipLength "2 min 30 s"
click MainWindow Save
see_in_front CKuDlgClipConfig
click CKuDlgClipConfig MP4
click CKuDlgClipConfig Browse
see_in_front QFileDialog
type_into QFileDialog fileNameEdit "$work"
xdotool key Return
see CKuDlgClipConfig SavePath "$work"
click CKuDlgClipConfig Ok
see MainWindow RecordingChoices "^Clip\$"
click MainWindow Recordings_Download
see_in_front CKuDlgDvrPlaybackConfig
click CKuDlgDvrPlaybackConfig Ok
see_in_front CKuDlgDownload
click CKuDlgDownload ListView "^Bus 101 \(simulated\)\$"
see CKuDlgDownload ListViewItem "^$today\$"
xdotool key Escape
see MainWindow RecordingChoices "^Download\$"
click MainWindow YearMonth
see_in_front KuDlgSelectYearMonth
click KuDlgSelectYearMonth YearList "^$((year - 1))\$"
click KuDlgSelectYearMonth Ok
see MainWindow YearMonth "^$((year - 1))-"
click MainWindow Recordings_Open
see MainWindow PlaybackVehicle "Bus 101"

echo "A second client on the same data is refused"
(
    screen=$work/second-screen
    trap 'kill "$client" 2>/dev/null || true' EXIT
    start_client "$program" --sample
    dismiss_message "already running"
    expect_exit 1
)

echo "Only the key unlocks"
choose Client Lock
see_in_front CKuDlgLockScreen
xdotool key Escape alt+F4 ctrl+q
request_close
type_into CKuDlgLockScreen Password wrong
click CKuDlgLockScreen Unlock
dismiss_message "password is wrong"
see_in_front CKuDlgLockScreen
is_absent MainWindow Tree || fail "the fleet can be read behind the lock screen"
type_into CKuDlgLockScreen Password ""
xdotool key Return
see MainWindow Tree "^Bus 777"

echo "Quit, start again and find the recorder"
choose Client Quit
expect_exit 0
start_client "$program" --sample
log_in ""
see_in_front MainWindow
see MainWindow Tree "^Bus 777"

echo "Remove the recorder with the Delete key, and find it gone after a restart"
click MainWindow Tree "^Bus 777"
xdotool key Delete
see "" qt_msgbox_label "Bus 777" active
click "" Remove
wait_until is_absent MainWindow Tree "^Bus 777"
request_close
expect_exit 0
start_client "$program" --sample
log_in ""
see_in_front MainWindow
see MainWindow Tree "^Bus 101"
is_absent MainWindow Tree "^Bus 777" || fail "the removed recorder came back"
request_close
expect_exit 0

echo "On a small screen the main window fits with its frame, and its status bar shows"
large=$DISPLAY
start_desktop 1366x768
start_client "$program" --sample
log_in ""
see_in_front MainWindow
wait_until fits_on_screen MainWindow LoggedIn
request_close
expect_exit 0
DISPLAY=$large

echo "Give admin a password, add an operator who may log in and quit but not play back, and switch to miles"
start_client "$program" --sample
log_in ""
choose Settings Configuration
click "" Tab "^Users and rights\$"
click "" User "^admin\$"
click "" Modify
see_in_front CKuDlgPermissionsConfig
click CKuDlgPermissionsConfig PasswordCheck
type_into CKuDlgPermissionsConfig NewKey "root 1"
type_into CKuDlgPermissionsConfig ReNewKey "root 1"
click CKuDlgPermissionsConfig Ok
click "" Add
see_in_front CKuDlgPermissionsConfig "Add user"
type_into CKuDlgPermissionsConfig User ann
type_into CKuDlgPermissionsConfig Key "ann 1"
type_into CKuDlgPermissionsConfig NewKey "ann 1"
click CKuDlgPermissionsConfig CheckList "^Log in to the client\$"
click CKuDlgPermissionsConfig CheckList "^Quit the client\$"
click CKuDlgPermissionsConfig Ok
see "" User "^ann\$"
click "" Tab "^System\$"
click "" SpeedUnit
xdotool key Down Return
click "" Ok
see_in_front MainWindow
click MainWindow Tree "^Bus 101"
click MainWindow Tab Playback
click MainWindow SearchConfig
see_in_front KuDlgSearchBlackBoxConfig
see KuDlgSearchBlackBoxConfig OverSpeedUnit "^mph\$"
xdotool key Escape
choose Client Quit
expect_exit 0

echo "The operator sees only their own account and may not search recordings"
start_client "$program" --sample
log_in ""
dismiss_message "password is wrong"
type_into CKuDlgLogin1 User ann
type_into CKuDlgLogin1 Key "ann 1"
xdotool key Return
see MainWindow LoggedIn "ann"
choose Settings Configuration
click "" Tab "^Users and rights\$"
see "" User "^ann\$"
is_absent "" User "^admin\$" || fail "an operator sees the other accounts"
xdotool key Escape
see_in_front MainWindow
click MainWindow Tab Recordings
click MainWindow Tree "^Bus 101"
dismiss_message "do not have the right"
choose Client Quit
expect_exit 0

echo "Add a server and log in to the sample one"
start_client "$program" --sample
see_in_front CKuDlgLogin1
click CKuDlgLogin1 LoginAdvance
see_in_front CKuDlgLoginAdvance
click CKuDlgLoginAdvance ManagerServer
see_in_front KuDlgManagerServerList
click KuDlgManagerServerList ServerAdd
see_in_front KuDlgManagerServerItem
type_into KuDlgManagerServerItem SeverName East
type_into KuDlgManagerServerItem ServerUrl "http://east.example"
xdotool key Return
see KuDlgManagerServerList UserServerList "^East\$"
click KuDlgManagerServerList Ok
see_in_front CKuDlgLoginAdvance
click CKuDlgLoginAdvance LoginTypeCombo
xdotool key Down Return
see CKuDlgLoginAdvance User "^dispatcher-"
click CKuDlgLoginAdvance Ok
see MainWindow LoggedIn "@ sample[.]invalid"
request_close
expect_exit 0
