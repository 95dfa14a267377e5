#pragma once
// The level events of the analytics facade. Nothing is reported until the services are wired.
class MyDataAnalytics {
public:
    static void SendLevelComplete(int area, int level, bool dark) { (void)area, (void)level, (void)dark; }
    static void SendLevelPass() {}
};
