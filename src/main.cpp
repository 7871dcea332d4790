/*
 * Hands the command line to qMain and returns its result.
 */
#include "mainframe/startup.h"

int main(int argc, char** argv)
{
    return qMain(argc, argv);
}
