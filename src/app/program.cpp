#include "app/program.h"

#include "app/frame_pacing.h"
#include "core/screen_geometry.h"
#include "platform/kit.h"

int StartProgram() {
    SetWindowIconResource(101);
    SetWindowCaption("TOVRAAAAAAAK! - ver1.00");

    cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    geometry.screenWidth = 800;
    geometry.screenHeight = 600;
    geometry.screenCenterX = 400;
    geometry.screenCenterY = 300;
    geometry.playLeft = 175;
    geometry.playTop = 0;
    geometry.playRight = 625;
    geometry.playBottom = 600;
    geometry.playCenterX = 400;
    geometry.playCenterY = 300;

    SetScreenMode(geometry.screenWidth, geometry.screenHeight, 32, 60);
    SetClearColor(0, 0, 0);
    SetLogFileEnabled(1);
    SelectGraphicsBackend(2);
    SetFullscreenDisplayPolicy(1);
    // Centred on the desktop.
    SetWindowStartPosition(GetSystemMetrics(SM_CXSCREEN) / 2 - geometry.screenWidth / 2,
                           GetSystemMetrics(SM_CYSCREEN) / 2 - geometry.screenHeight / 2);
    ChangeWindowMode(1);

    if (InitializeKit() == -1) return -1;
    WriteLog("■ProgramStart\n");
    SetTextureFilterMode(1);
    return 0;
}

void RunMainLoop() {
    int seconds = 0;
    while (PumpWindowMessages() == 0) {
        SetDrawTarget(kBackBuffer);
        DrawFps();
        PaceFrame(&seconds);
        PresentFrame();
        ClearDrawTarget();
    }
}

void EndProgram() {
    WriteLog("■ProgramEnd\n");
    TerminateKit();
}

int RunProgram() {
    if (StartProgram() != 0) return -1;
    RunMainLoop();
    EndProgram();
    return 0;
}
