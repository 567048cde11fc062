#pragma once
// Where one modal service (alerts, file panels, the print panel) is looked up: the
// service a test installed, or else the program's own dialog.
template <typename Service>
class ServiceSlot
{
public:
    static Service &current(Service &programDialog)
    {
        Service *service = installed();
        return service ? *service : programDialog;
    }
    // Not owned; null puts the program's dialog back.
    static void install(Service *service) { installed() = service; }

private:
    static Service *&installed()
    {
        static Service *service = nullptr;
        return service;
    }
};
