/*
 * Starts the application, whose main interface is an AppDelegate it makes.
 */
#include "app/AppDelegate.h"
#include "platform/Application.h"

int main(int argc, char **argv)
{
    return Application::main(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
