// OrdelPlayer: the player program.
//
//   OrdelPlayer [DATA_FOLDER] [--headless | --window] [--frames N]
//               [--write-frames DIR [--every N]] [--timeline FILE]
//               [--walkthrough FILE [--captures DIR]
//                [--to-checkpoint NAME | --from-checkpoint NAME --resume FILE]]
//               [--realtime] [--size WIDTHxHEIGHT] [--write-audio FILE]
//               [--camera-picture FILE] [--orientation CODE] [--location LAT,LON[,ALT]]
//               [--server PORT | --connect HOST:PORT] [--password TEXT]
//               [--master HOST:PORT] [--register GAMETYPE:NAME] [--query GAMETYPE]
//               [--nat] [--facilitator HOST:PORT] [--proxy HOST:PORT] [--proxy-password TEXT]
//               [--web-deadline SECONDS]
//
// In a window the left mouse button is a finger, the wheel and a drag with the
// right button a two-finger pinch, and Escape the back gesture (--help).
//
// DATA_FOLDER holds "mainData" (default: the project's default data, built
// with the program). Without a display the player runs headless: it draws
// off-screen as fast as it can, and its clock is virtual: each display tick
// is 1/60 s of game time however long it took, so a run plays the same every
// time. --realtime paces it like a 60 Hz display on the machine's clock, as
// a window and a networked run (--server, --connect, --query) do.
// --frames runs that many display-link ticks, otherwise it runs until the
// scripts quit. --write-frames saves every N-th presented frame as
// DIR/frame-NNNNN.png. --timeline feeds scripted input (see
// Classes/InputTimeline.h). --walkthrough plays a walkthrough (see
// Classes/Walkthrough.h and docs/Walkthroughs.md) and ends the run when it is
// over: the exit status is 0 only when every step and expectation held and no
// error was logged that it does not expect; its pictures go to --captures
// (default: the walkthrough's own folder under the user's caches, which is
// also its user folder's place when ORDEL_USER_FOLDER names none: emptied as
// a run starts, kept for a run from a checkpoint). --to-checkpoint ends it (and the run)
// once its checkpoint NAME held; --from-checkpoint plays the resume file's
// section for NAME, then the walkthrough's steps after that checkpoint. Sound goes to the audio device with a window,
// nowhere headless; --write-audio records the mix as a 16-bit WAV FILE
// instead (complete when the player quits; on the virtual clock exactly the
// samples of the time played). --camera-picture adds a front
// camera showing a binary PPM picture to the test-pattern back camera of
// camera textures. --orientation holds the device in orientation CODE (1
// portrait, 2 upside down, 3 landscape left, 4 landscape right) at start;
// with auto-rotation the interface starts turned to it. --location is where
// the device is: a started location service reports it (more readings come
// from the timeline). --server starts a multiplayer server on PORT (0: any free
// port, which the log names); --connect joins the server at HOST:PORT;
// --password is the server's password. --master names the master server
// (default 127.0.0.1:23466); --register announces the server there under a
// game type and name; --query logs the hosts it lists for a game type.
// --nat keeps the server reachable by its GUID through the NAT facilitator
// (--facilitator, default 127.0.0.1:50005), and --connect GUID reaches such a
// server; --proxy serves or connects through the relay proxy at HOST:PORT.
// --web-deadline is the longest a script's web request may take in all
// (default 120 seconds). At the end it prints the ticks,
// the frames run and the measured frames per second.

#include "Classes/AppController.h"
#include "Classes/Walkthrough.h"
#include "Classes/WindowScreen.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/WebCamTexture.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#ifndef ORDEL_DEFAULT_DATA_FOLDER
#define ORDEL_DEFAULT_DATA_FOLDER ""
#endif

namespace
{
void Usage()
{
    fprintf(stderr, "usage: OrdelPlayer [DATA_FOLDER] [OPTIONS]  (OrdelPlayer --help describes every option)\n");
}

// Every option, one line each.
const char kHelp[] =
    "OrdelPlayer [DATA_FOLDER] [OPTIONS]\n"
    "\n"
    "Plays the game data in DATA_FOLDER, a folder holding \"mainData\" (default: the\n"
    "default data built with the player). It prints the ticks, the frames run and\n"
    "the frames per second at the end.\n"
    "\n"
    "Display and frames:\n"
    "  --headless                draw off-screen, without a window (the default without a display)\n"
    "  --window                  open a window (needs DISPLAY or WAYLAND_DISPLAY)\n"
    "  --frames N                run N display-link ticks, then quit (default: until the scripts quit)\n"
    "  --realtime                pace a headless run like a 60 Hz display on the machine's clock (else\n"
    "                            as fast as it can on a virtual clock: each tick one display interval\n"
    "                            of game time, 30 frames a second, so a run plays the same every time;\n"
    "                            a window and a networked run keep the machine's clock)\n"
    "  --size WIDTHxHEIGHT       the screen's size in points, each 1 to 8192 (default 320x480: a phone\n"
    "                            held upright; the game turns with the device)\n"
    "  --gles1                   draw with the OpenGL ES 1.1 device instead of 2.0\n"
    "  --write-frames DIR        save presented frames as DIR/frame-NNNNN.png\n"
    "  --every N                 with --write-frames: every N-th frame only\n"
    "\n"
    "Input and the simulated device:\n"
    "  --timeline FILE           feed scripted input (touches, device events; docs/InputTimeline.md)\n"
    "  --walkthrough FILE        play a walkthrough (taps, drags and waits on objects by name;\n"
    "                            docs/Walkthroughs.md): exit 0 only when every step held\n"
    "  --captures DIR            with --walkthrough: where its pictures go (default: the walkthrough's\n"
    "                            own folder, ~/.cache/OrdelPlayer/walkthroughs/NAME/captures); without\n"
    "                            ORDEL_USER_FOLDER a walkthrough plays on a fresh user folder beside it\n"
    "                            (the same one again for --from-checkpoint)\n"
    "  --to-checkpoint NAME      with --walkthrough: play it up to its checkpoint NAME, then quit\n"
    "  --from-checkpoint NAME    with --walkthrough and --resume: play the resume file's section for\n"
    "                            NAME (back into the level from the saved game), then the walkthrough\n"
    "                            on from its checkpoint NAME\n"
    "  --resume FILE             the walkthrough's resume file (docs/Walkthroughs.md)\n"
    "  --by-hand                 with --walkthrough and --window: leave its one-finger touches to the\n"
    "                            window's mouse, logging each press, move and release it waits for\n"
    "                            ('Walkthrough hand: down X Y', window pixels) for a hand to make\n"
    "                            (Tools/play-by-hand.py moves the mouse with xdotool)\n"
    "  --orientation CODE        hold the device in orientation CODE at start: 1 portrait,\n"
    "                            2 upside down, 3 landscape left, 4 landscape right\n"
    "  --location LAT,LON[,ALT]  where the device is (degrees, metres), for the location service\n"
    "  --camera-picture FILE     a front camera showing this binary PPM picture\n"
    "\n"
    "Sound:\n"
    "  --write-audio FILE        record the mix as a 16-bit WAV file (complete when the player quits;\n"
    "                            on the virtual clock exactly the samples of the time played);\n"
    "                            otherwise sound goes to the audio device with a window, nowhere headless\n"
    "\n"
    "Multiplayer:\n"
    "  --server PORT             serve a multiplayer game on PORT (0: any free port, which the log names);\n"
    "                            the log names each player's connection, leaving and refusal\n"
    "  --connect HOST:PORT       join the server at HOST:PORT\n"
    "  --connect GUID            join the server with that GUID through the NAT facilitator\n"
    "  --password TEXT           the server's password (to serve with, or to join with)\n"
    "  --nat                     with --server: stay reachable by GUID through the NAT facilitator\n"
    "  --facilitator HOST:PORT   the NAT facilitator (default 127.0.0.1:50005)\n"
    "  --proxy HOST:PORT         serve or join through the relay proxy at HOST:PORT\n"
    "  --proxy-password TEXT     the relay proxy's own password\n"
    "  --master HOST:PORT        the master server (default 127.0.0.1:23466; ordel-masterserver serves one)\n"
    "  --register GAMETYPE:NAME  with --server: announce the server at the master server and print its answer\n"
    "  --query GAMETYPE          print the hosts the master server lists for a game type\n"
    "\n"
    "Web requests:\n"
    "  --web-deadline SECONDS    the longest a script's web request may take in all (default 120);\n"
    "                            one whose data comes slower than 1 KB a second for 30 seconds fails too\n"
    "\n"
    "In a window:\n"
    "  left mouse button         one finger (tap, hold, drag)\n"
    "  wheel, right-button drag  two fingers pinching about the pointer: a notch toward you or a drag\n"
    "                            down pinches in (out of a close-up view), away or up pinches out\n"
    "  Escape                    the back gesture: out of the view, the examined item put away, the\n"
    "                            in-game menu closed; at home the in-game menu opens\n"
    "  the window's border       resize the window (or maximise it): the screen takes its size, at least\n"
    "                            320 points a side; wider than tall turns the game to landscape, taller\n"
    "                            to portrait, as turning the device does\n"
    "\n"
    "Other:\n"
    "  --verbose                 also log the graphics driver's extensions and the scripts' assembly loads\n"
    "  --version                 print the player's version\n"
    "  --help, -h                print this text\n"
    "\n"
    "ORDEL_USER_FOLDER names the user folder: preferences in Library/Preferences, saved games in\n"
    "Documents (default: ~/.local/share/OrdelPlayer and ~/.cache/OrdelPlayer, after XDG_DATA_HOME\n"
    "and XDG_CACHE_HOME). A run stopped by SIGTERM, SIGINT (Ctrl-C) or SIGHUP ends as a quit does: the\n"
    "summary, the --write-audio file complete, the game saved, exit status 0; a second Ctrl-C ends it at once.\n";

bool ParsePositive(const char* text, int& out)
{
    long long value = 0;
    if (!ParseInteger(text, 1, 100000000, &value))
        return false;
    out = int(value);
    return true;
}

// "WIDTHxHEIGHT", each 1 to 8192, and nothing else.
bool ParseHostPort(const std::string& text, std::string& host, int& port)
{
    const size_t colon = text.rfind(':');
    long long value = 0;
    if (colon == std::string::npos || colon == 0 || !ParseInteger(text.substr(colon + 1), 1, 65535, &value))
        return false;
    host = text.substr(0, colon);
    port = int(value);
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !ParseInteger(text.substr(0, x), 1, kMaxScreenPoints, &w) ||
        !ParseInteger(text.substr(x + 1), 1, kMaxScreenPoints, &h))
        return false;
    width = int(w);
    height = int(h);
    return true;
}

// A walkthrough's own folder under the user's caches (never the working
// folder, which may be the project's tree): its pictures by default and,
// when no user folder is named, the user folder it plays on.
std::string WalkthroughScratchFolder(const std::string& walkthroughFile)
{
    std::string caches = GetUserDirectoryPath(kUserDirectoryCaches);
    if (caches.empty())
        caches = AppendPathName(P_tmpdir, "OrdelPlayer");
    return AppendPathName(AppendPathName(caches, "walkthroughs"),
                          DeletePathNameExtension(GetLastPathNameComponent(walkthroughFile)));
}

// A run that starts afresh empties what an earlier run of the walkthrough
// left in its own folder; a run from a checkpoint goes on with it.
bool EmptyScratchFolder(const std::string& folder)
{
    std::error_code failure;
    std::filesystem::remove_all(folder, failure);
    return !failure;
}

// The folders of a walkthrough run that none were named for: its pictures
// and, without ORDEL_USER_FOLDER, its user folder, both in its own folder
// (a run from a checkpoint goes on with them, any other starts them empty).
// On the player's usual user folder a second run would find the level the
// first one solved and saved, and fail on steps that no longer apply.
bool PrepareWalkthroughFolders(const WalkthroughRun& walkthrough, bool capturesGiven, std::string& capturesFolder)
{
    const std::string scratch = WalkthroughScratchFolder(walkthrough.file);
    const bool fresh = walkthrough.fromCheckpoint.empty();
    if (!capturesGiven)
    {
        capturesFolder = AppendPathName(scratch, "captures");
        if (fresh && !EmptyScratchFolder(capturesFolder))
            return fprintf(stderr, "OrdelPlayer: the folder '%s' could not be emptied\n", capturesFolder.c_str()), false;
        printf("OrdelPlayer: the walkthrough's pictures go to %s (--captures names another folder)\n",
               capturesFolder.c_str());
    }
    const char* userFolder = getenv("ORDEL_USER_FOLDER");
    if (userFolder != nullptr && *userFolder != '\0')
        return true;
    const std::string user = AppendPathName(scratch, "user");
    if (fresh && !EmptyScratchFolder(user))
        return fprintf(stderr, "OrdelPlayer: the folder '%s' could not be emptied\n", user.c_str()), false;
    SetUserFolder(user);
    printf("OrdelPlayer: the walkthrough plays on %s user folder, %s (ORDEL_USER_FOLDER names one to keep)\n",
           fresh ? "a fresh" : "its run to the checkpoint's", user.c_str());
    return true;
}

void PrintSummary()
{
    AppController* app = GetAppController();
    if (app == nullptr)
        return;
    const double seconds = app->GetRunSeconds();
    const long ticks = app->GetTicks();
    printf("OrdelPlayer: %ld display ticks, %ld frames run, %.1f frames per second\n", ticks, app->GetFramesRun(),
           seconds > 0.0 && ticks > 1 ? (ticks - 1) / seconds : 0.0);
    fflush(stdout);
}

void ExitPlayer(int status)
{
    PrintSummary();
    if (AppController* app = GetAppController())
        status = app->FinishWalkthrough(status);
    fflush(stdout);
    fflush(stderr);
    // The engine has shut down; static destructors of the runtime are not run.
    _Exit(status);
}
} // namespace

int main(int argc, char** argv)
{
    // The log is read as it happens (by a terminal, a pipe or a test): each
    // line goes out when it ends.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    ShellOptions options;
    options.dataFolder = ORDEL_DEFAULT_DATA_FOLDER;
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    const bool hasDisplay = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    bool headless = false, window = false, everyGiven = false, capturesGiven = false, passwordGiven = false;
    std::string audioFile, capturesFolder;
    WalkthroughRun walkthrough;
    NetworkManager::StartOptions network;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Asked only once the option's name matched: an option that takes a
        // value but is the last argument is said as such, not as unknown.
        bool valueMissing = false;
        auto hasValue = [&] {
            valueMissing = i + 1 >= argc;
            return !valueMissing;
        };
        if (arg == "--headless")
            headless = true;
        else if (arg == "--window")
            window = true;
        else if (arg == "--realtime")
            options.realtime = true;
        else if (arg == "--gles1")
            options.gles1 = true;
        else if (arg == "--frames" && hasValue())
        {
            if (!ParsePositive(argv[++i], options.ticks))
                return fprintf(stderr, "OrdelPlayer: --frames needs a positive number\n"), 2;
        }
        else if (arg == "--every" && hasValue())
        {
            if (!ParsePositive(argv[++i], options.writeEvery))
                return fprintf(stderr, "OrdelPlayer: --every needs a positive number\n"), 2;
            everyGiven = true;
        }
        else if (arg == "--write-frames" && hasValue())
            options.writeFramesFolder = argv[++i];
        else if (arg == "--timeline" && hasValue())
            options.timelinePath = argv[++i];
        else if (arg == "--walkthrough" && hasValue())
            walkthrough.file = argv[++i];
        else if (arg == "--to-checkpoint" && hasValue())
            walkthrough.toCheckpoint = argv[++i];
        else if (arg == "--from-checkpoint" && hasValue())
            walkthrough.fromCheckpoint = argv[++i];
        else if (arg == "--resume" && hasValue())
            walkthrough.resumeFile = argv[++i];
        else if (arg == "--by-hand")
            walkthrough.byHand = true;
        else if (arg == "--captures" && hasValue())
        {
            capturesFolder = argv[++i];
            capturesGiven = true;
        }
        else if (arg == "--camera-picture" && hasValue())
            SetWebCamPictureFile(argv[++i]);
        else if (arg == "--orientation" && hasValue())
        {
            long long code = 0;
            if (!ParseInteger(argv[++i], 1, 4, &code))
                return fprintf(stderr, "OrdelPlayer: --orientation needs a code from 1 to 4\n"), 2;
            options.deviceOrientation = int(code);
        }
        else if (arg == "--location" && hasValue())
        {
            if (!SetFixedLocationFromText(argv[++i]))
                return fprintf(stderr, "OrdelPlayer: --location needs LATITUDE,LONGITUDE[,ALTITUDE] in degrees and "
                                       "metres\n"),
                       2;
        }
        else if (arg == "--write-audio" && hasValue())
            audioFile = argv[++i];
        else if (arg == "--size" && hasValue())
        {
            int width = 0, height = 0;
            if (!ParseSize(argv[++i], width, height))
                return fprintf(stderr, "OrdelPlayer: --size needs WIDTHxHEIGHT, each from 1 to 8192\n"), 2;
            options.screenWidth = width;
            options.screenHeight = height;
        }
        else if (arg == "--server" && hasValue())
        {
            long long port = 0;
            if (!ParseInteger(argv[++i], 0, 65535, &port))
                return fprintf(stderr, "OrdelPlayer: --server needs a port from 0 to 65535\n"), 2;
            network.serverPort = int(port);
        }
        else if (arg == "--connect" && hasValue())
        {
            const std::string target = argv[++i];
            if (!target.empty() && target.find_first_not_of("0123456789") == std::string::npos)
                network.connectGUID = target;
            else if (!ParseHostPort(target, network.connectHost, network.connectPort))
                return fprintf(stderr, "OrdelPlayer: --connect needs HOST:PORT or a GUID\n"), 2;
        }
        else if (arg == "--master" && hasValue())
        {
            if (!ParseHostPort(argv[++i], network.masterHost, network.masterPort))
                return fprintf(stderr, "OrdelPlayer: --master needs HOST:PORT\n"), 2;
        }
        else if (arg == "--register" && hasValue())
        {
            const std::string host = argv[++i];
            const size_t colon = host.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == host.size())
                return fprintf(stderr, "OrdelPlayer: --register needs GAMETYPE:NAME\n"), 2;
            network.registerType = host.substr(0, colon);
            network.registerName = host.substr(colon + 1);
        }
        else if (arg == "--query" && hasValue())
            network.queryType = argv[++i];
        else if (arg == "--password" && hasValue())
        {
            network.password = argv[++i];
            passwordGiven = true;
        }
        else if (arg == "--nat")
            network.useNat = true;
        else if ((arg == "--facilitator" || arg == "--proxy") && hasValue())
        {
            const bool proxy = arg == "--proxy";
            if (!ParseHostPort(argv[++i], proxy ? network.proxyHost : network.facilitatorHost,
                               proxy ? network.proxyPort : network.facilitatorPort))
                return fprintf(stderr, "OrdelPlayer: %s needs HOST:PORT\n", arg.c_str()), 2;
        }
        else if (arg == "--proxy-password" && hasValue())
            network.proxyPassword = argv[++i];
        else if (arg == "--verbose")
            SetVerboseConsole(true);
        else if (arg == "--version")
            return printf("OrdelPlayer, engine version %s\n", kSerializedFileEngineVersion), 0;
        else if (arg == "--web-deadline" && hasValue())
        {
            int seconds = 0;
            if (!ParsePositive(argv[++i], seconds))
                return fprintf(stderr, "OrdelPlayer: --web-deadline needs a positive number of seconds\n"), 2;
            SetWebRequestDeadline(seconds);
        }
        else if (arg == "--help" || arg == "-h")
            return fputs(kHelp, stdout), 0;
        else if (!arg.empty() && arg[0] != '-')
            options.dataFolder = arg;
        else if (valueMissing)
            return fprintf(stderr, "OrdelPlayer: %s needs a value\n", arg.c_str()), Usage(), 2;
        else
            return fprintf(stderr, "OrdelPlayer: unknown option '%s'\n", arg.c_str()), Usage(), 2;
    }
    if (headless && window)
        return fprintf(stderr, "OrdelPlayer: --headless and --window exclude each other\n"), 2;
    // An option that only shapes another one is an error without it: left
    // alone it would change nothing, and say nothing of that.
    if (everyGiven && options.writeFramesFolder.empty())
        return fprintf(stderr, "OrdelPlayer: --every needs --write-frames\n"), 2;
    if (capturesGiven && walkthrough.file.empty())
        return fprintf(stderr, "OrdelPlayer: --captures needs --walkthrough\n"), 2;
    if (walkthrough.file.empty() &&
        !(walkthrough.toCheckpoint.empty() && walkthrough.fromCheckpoint.empty() && walkthrough.resumeFile.empty()))
        return fprintf(stderr, "OrdelPlayer: --to-checkpoint, --from-checkpoint and --resume need --walkthrough\n"), 2;
    if (walkthrough.byHand && (walkthrough.file.empty() || !window))
        return fprintf(stderr, "OrdelPlayer: --by-hand needs --walkthrough and --window\n"), 2;
    if (!walkthrough.toCheckpoint.empty() && !walkthrough.fromCheckpoint.empty())
        return fprintf(stderr, "OrdelPlayer: --to-checkpoint and --from-checkpoint exclude each other\n"), 2;
    if (walkthrough.fromCheckpoint.empty() != walkthrough.resumeFile.empty())
        return fprintf(stderr, "OrdelPlayer: --from-checkpoint and --resume go together\n"), 2;
    if (network.serverPort >= 0 && (!network.connectHost.empty() || !network.connectGUID.empty()))
        return fprintf(stderr, "OrdelPlayer: --server and --connect exclude each other\n"), 2;
    if (!network.registerType.empty() && network.serverPort < 0)
        return fprintf(stderr, "OrdelPlayer: --register needs --server\n"), 2;
    if (passwordGiven && network.serverPort < 0 && network.connectHost.empty() && network.connectGUID.empty())
        return fprintf(stderr, "OrdelPlayer: --password needs --server or --connect\n"), 2;
    NetworkManager::SetStartOptions(network);
    // A join refused or failed, or the master server out of reach, fails the
    // run; a run that only queries ends with its answer.
    NetworkManager::SetStartOutcomeHandler([](int status) { AppController::RequestTermination(status); });
    // Peers live in real time: a networked run is paced by the machine's clock.
    if (network.serverPort >= 0 || !network.connectHost.empty() || !network.connectGUID.empty() ||
        !network.queryType.empty())
        options.realtime = true;
    // An explicitly chosen video driver (SDL_VIDEODRIVER) stands for a display.
    const char* videoDriver = getenv("SDL_VIDEODRIVER");
    if (window && !hasDisplay && (videoDriver == nullptr || *videoDriver == '\0'))
        return fprintf(stderr, "OrdelPlayer: --window needs a display (DISPLAY or WAYLAND_DISPLAY is not set); "
                               "use --headless to run without one\n"),
               1;
    options.window = window || (!headless && hasDisplay);
    // Set by the test runs' watchdog (Tools/run-watched.sh).
    if (const char* progress = getenv("ORDEL_PROGRESS_FILE"))
        options.progressFile = progress;

    if (options.dataFolder.empty())
        return fprintf(stderr, "OrdelPlayer: no data folder given and none was built with the player\n"), 1;
    options.dataFolder = PathToAbsolutePath(options.dataFolder);
    if (IsFileCreated(options.dataFolder))
        return fprintf(stderr, "OrdelPlayer: the data folder '%s' is a file, not a folder\n", options.dataFolder.c_str()),
               1;
    if (!IsDirectoryCreated(options.dataFolder))
        return fprintf(stderr, "OrdelPlayer: the data folder '%s' does not exist\n", options.dataFolder.c_str()), 1;
    if (!IsFileCreated(AppendPathName(options.dataFolder, "mainData")))
        return fprintf(stderr, "OrdelPlayer: the data folder '%s' holds no mainData file\n", options.dataFolder.c_str()),
               1;
    if (!options.writeFramesFolder.empty() && !CreateDirectoryRecursive(options.writeFramesFolder))
        return fprintf(stderr, "OrdelPlayer: the folder '%s' could not be made\n", options.writeFramesFolder.c_str()), 1;
    if (!walkthrough.file.empty() && !PrepareWalkthroughFolders(walkthrough, capturesGiven, capturesFolder))
        return 1;
    AudioOutputSettings audio;
    audio.output = options.window ? AudioKit::kOutputAutodetect : AudioKit::kOutputNoSound;
    // On the virtual clock the mix is made in the frames, of exactly the time they played.
    if (options.UsesVirtualClock())
    {
        audio.output = AudioKit::kOutputNoSoundNRT;
        audio.mixClock = &MonotonicSeconds;
    }
    if (!audioFile.empty())
    {
        audio.output = options.UsesVirtualClock() ? AudioKit::kOutputWavWriterNRT : AudioKit::kOutputWavWriter;
        audio.fileName = PathToAbsolutePath(audioFile);
        const std::string folder = DeleteLastPathNameComponent(audio.fileName);
        if (!folder.empty() && !CreateDirectoryRecursive(folder))
            return fprintf(stderr, "OrdelPlayer: the folder '%s' could not be made\n", folder.c_str()), 1;
    }
    SetAudioOutputSettings(audio);
    options.bundlePath = DeleteLastPathNameComponent(options.dataFolder);
    SetBundlePath(options.bundlePath);
    SetDataFolderPath(options.dataFolder);

    RegisterAotModules();
    static const char kRegistered[] = "mono modules";
    printf("-> registered %s %p\n", kRegistered, static_cast<const void*>(kRegistered));

    AppController app(options);
    if (!options.timelinePath.empty())
    {
        std::string error;
        if (!app.SetTimeline(options.timelinePath, error))
            return fprintf(stderr, "OrdelPlayer: %s\n", error.c_str()), 1;
    }
    if (!walkthrough.file.empty())
    {
        std::string error;
        if (!app.SetWalkthrough(walkthrough, PathToAbsolutePath(capturesFolder), error))
            return fprintf(stderr, "OrdelPlayer: %s\n", error.c_str()), 1;
    }
    HostSetExitFunction(&ExitPlayer);
    // Stopped from outside (a kill, Ctrl-C, the terminal closing), the run
    // ends at its next tick as a quit does: the summary, a whole --write-audio
    // file, the save being written. A second Ctrl-C ends it at once, for a
    // run stuck where no tick comes.
    // A signal the player was started ignoring (nohup, a shell's background
    // job) stays ignored.
    struct sigaction stop = {};
    stop.sa_handler = [](int) { AppController::RequestTermination(); };
    sigaction(SIGTERM, &stop, nullptr);
    auto stopUnlessIgnored = [&](int signal, int flags) {
        struct sigaction before = {};
        stop.sa_flags = flags;
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &stop, nullptr);
    };
    stopUnlessIgnored(SIGHUP, 0);
    stopUnlessIgnored(SIGINT, SA_RESETHAND);
    app.Run();
    app.ApplicationWillTerminate();
    return 0;
}
